/*
 * Draws a fading ribbon behind a moving node. update() ages the recorded positions, drops the
 * expired ones and records a new one once the node has moved far enough; draw() then joins them
 * into a strip ending at the node. Positions are in the parent's coordinates, so visit() saves the
 * parent's transform for draw() to use.
 */
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureAsset) {
  auto* streak = new MotionStreak();
  if (!streak->init()) {
    delete streak;
    return nullptr;
  }
  // Kept above zero because draw() divides by it.
  streak->mFade = std::max(0.001f, fade);
  streak->mMinSegment = std::max(0.0f, minSegment);
  streak->mStroke = std::max(0.0f, strokeWidth);
  streak->setColor(color);
  streak->mTexture = TextureCache::getInstance()->addImage(textureAsset);
  streak->mTexture->retain();
  streak->autorelease();
  return streak;
}

MotionStreak::~MotionStreak() {
  if (mTexture) mTexture->release();
}

void MotionStreak::reset() { mPoints.clear(); }

void MotionStreak::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float dt) {
  for (Point& p : mPoints) p.age += dt;
  // Points are stored oldest first and age equally, so the expired ones are all at the front and
  // one erase removes them.
  auto firstAlive = std::find_if(mPoints.begin(), mPoints.end(), [this](const Point& p) { return p.age < mFade; });
  mPoints.erase(mPoints.begin(), firstAlive);
  // With a minimum of 3, a node 2 away from the newest point adds nothing and one 4 away adds a
  // point. An empty list always gets one, so a trail can start again after reset().
  if (mPoints.empty() || mPoints.back().position.distance(mPosition) >= mMinSegment) {
    mPoints.push_back({mPosition, 0.0f});
  }
}

void MotionStreak::visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) {
  mParentTransform = parentTransform;
  Node::visit(renderer, parentTransform, parentOpacity);
}

void MotionStreak::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  // The kept points, oldest first, then the head wherever the node is now.
  const bool headApart = !mPoints.empty() && mPoints.back().position != mPosition;
  // A node resting on its newest point is not counted twice; one kept point and a node that has
  // moved off it make 2, enough for one segment.
  const size_t count = mPoints.size() + (headApart ? 1 : 0);
  if (count < 2 || opacity == 0 || mStroke <= 0.0f) return;
  auto pointAt = [&](size_t i) { return i < mPoints.size() ? mPoints[i].position : mPosition; };
  auto ageAt = [&](size_t i) { return i < mPoints.size() ? mPoints[i].age : 0.0f; };

  mVertices.clear();
  mUvs.clear();
  mColors.clear();
  const float half = mStroke * 0.5f;
  Vec2 previousLeft, previousRight;
  Color4B previousColor;
  for (size_t i = 0; i < count; ++i) {
    // Each point's edge is square to the ribbon's direction through it.
    Vec2 along = pointAt(std::min(i + 1, count - 1)) - pointAt(i > 0 ? i - 1 : 0);
    const float length = along.length();
    // Neighbours at the same place give no direction, so a fixed one avoids dividing by zero.
    along = length > 0.0f ? along / length : Vec2(1, 0);
    // A quarter turn scaled to half the width: direction (1, 0) with stroke 10 gives (0, 5), so
    // the edges lie 5 to each side.
    const Vec2 normal(-along.y * half, along.x * half);
    const Vec2 left = pointAt(i) + normal, right = pointAt(i) - normal;
    // With a fade of 0.5, age 0.2 leaves 0.6, which at opacity 255 gives alpha 153.
    const float life = std::max(0.0f, 1.0f - ageAt(i) / mFade);
    const Color4B color(mColor.r, mColor.g, mColor.b, static_cast<uint8_t>(life * opacity + 0.5f));
    if (i > 0) {
      // Two triangles join the previous edge to this one; the uvs and colors arrays must keep the
      // same corner order.
      const Vec2 quad[6] = {previousLeft, previousRight, left, previousRight, right, left};
      // The picture's middle column gives the profile across the ribbon; along it, the
      // points' ages fade it, so a round soft dot makes a soft-edged trail.
      const Vec2 uvs[6] = {{0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}};
      const Color4B colors[6] = {previousColor, previousColor, color, previousColor, color, color};
      mVertices.insert(mVertices.end(), quad, quad + 6);
      mUvs.insert(mUvs.end(), uvs, uvs + 6);
      mColors.insert(mColors.end(), colors, colors + 6);
    }
    previousLeft = left;
    previousRight = right;
    previousColor = color;
  }
  // The node's own transform would apply its position a second time.
  renderer.drawTexturedTriangles(mTexture, mVertices, mUvs, mColors, mParentTransform);
}

}  // namespace eng
