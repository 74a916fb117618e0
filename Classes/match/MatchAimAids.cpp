/*
 * Draws an aim from three nodes that create builds once, hidden, on the layer; later calls place
 * them at the disc's position and show them. A full aim and a bare pointer share one arrow
 * routine, each first turning its direction into an angle clockwise from straight up. The circle
 * and arrow are only scaled or resized, while the ring is drawn anew on each call. Calls made
 * before create do nothing.
 */
#include "match/MatchAimAids.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawNode.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "resources/Res.h"

namespace {

constexpr float kCircleRadius = 50.0f;  // canvas units, before the circle is scaled to the drag
// The power ring, outside the disc's picture.
constexpr float kRingGap = 5.0f;
constexpr float kRingWidth = 7.0f;
constexpr int kRingSegments = 60;
constexpr float kPi = 3.14159265f;
const eng::Color4F kRingTrack(1.0f, 1.0f, 1.0f, 0.35f);
const eng::Color4F kRingNoShot(0.55f, 0.55f, 0.55f, 0.55f);
const eng::Color4F kRingFill(1.0f, 0.84f, 0.16f, 0.95f);

/// One segment of a ring: from `a0` to `a1` (radians, clockwise from the top).
void addSegment(eng::DrawNode* node, float inner, float outer, float a0, float a1, const eng::Color4F& colour) {
  // Sine gives x and cosine y, so angle 0 is the top and pi/2 the right.
  auto at = [](float r, float a) { return eng::Vec2(r * std::sin(a), r * std::cos(a)); };
  node->drawSolidPolygon({at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)}, colour);
}

}  // namespace

void MatchAimAids::create(eng::Node* layer) {
  mPowerDot = eng::DrawNode::create();
  mPowerDot->drawSolidCircle(eng::Vec2(0, 0), kCircleRadius, eng::Color4F(0.8f, 0.8f, 0.8f, 0.5f));
  mPowerDot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  mPowerDot->setVisible(false);
  layer->addChild(mPowerDot, 10);

  // The stretchable slice is the first 5 units at the tail, so a longer arrow keeps its head's
  // shape.
  mArrow = eng::NineSliceSprite::create(Res::getImg(Img::Arrow), eng::Rect(0, 0, 5, kArrowThickness));
  mArrow->setPosition(300, 100);
  // Anchored at the middle of its tail, the arrow turns about the disc's centre and grows only
  // away from it.
  mArrow->setAnchorPoint(eng::Vec2(0, 0.5f));
  mArrow->setVisible(false);
  layer->addChild(mArrow, 11);

  mRing = eng::DrawNode::create();
  mRing->setVisible(false);
  layer->addChild(mRing, 11);
}

void MatchAimAids::show(const eng::Sprite* disc, b2Vec2 force, float forceScale) {
  if (!disc || !mPowerDot || !mArrow) return;
  const float length = force.Length() / forceScale;  // the drag length again, at most the capped drag
  mPowerDot->setPosition(disc->getPosition());
  mPowerDot->setVisible(true);
  // For a disc 100 wide and a drag of 120 the scale is 2.4, making the radius 50 * 2.4 = 120.
  mPowerDot->setScale(length / (disc->getContentSize().width / 2));
  showArrow(disc, std::atan2(static_cast<double>(force.x), static_cast<double>(force.y)), length);
}

void MatchAimAids::showArrow(const eng::Sprite* disc, double angleFromUp, float length) {
  // Unrotated, the arrow points right, hence the 90 taken off: straight up (0) gives -90.
  const float rotation = static_cast<float>(angleFromUp * 180.0 / kArrowPi - 90.0);
  mArrow->setPosition(disc->getPosition());
  mArrow->setRotation(rotation);
  mArrow->setVisible(true);
  mArrow->setContentSize(eng::Size(length, kArrowThickness));
}

void MatchAimAids::showPointer(const eng::Sprite* disc, float angle, float length) {
  if (!disc || !mArrow) return;
  showArrow(disc, std::atan2(static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))), length);
}

void MatchAimAids::showRing(const eng::Sprite* disc, float power, float noShotPower) {
  if (!disc || !mRing) return;
  // Drawn shapes pile up in the node, so the last ring must go first.
  mRing->clear();
  const float inner = disc->getContentSize().width / 2 + kRingGap;
  const float outer = inner + kRingWidth;
  const float filled = std::clamp(power, 0.0f, 1.0f);
  const float noShot = std::clamp(noShotPower, 0.0f, 1.0f);
  for (int i = 0; i < kRingSegments; ++i) {
    const float f0 = static_cast<float>(i) / kRingSegments, f1 = static_cast<float>(i + 1) / kRingSegments;
    // Fill counts whole segments only, the dim part any segment begun: 0.33 of 60 fills 19 but
    // dims 20. Fill wins where both apply.
    const eng::Color4F& colour = f1 <= filled ? kRingFill : (f0 < noShot ? kRingNoShot : kRingTrack);
    addSegment(mRing, inner, outer, 2 * kPi * f0, 2 * kPi * f1, colour);
  }
  mRing->setPosition(disc->getPosition());
  mRing->setVisible(true);
}

void MatchAimAids::hideCircle() {
  if (mPowerDot) mPowerDot->setVisible(false);
}

void MatchAimAids::hide() {
  hideCircle();
  if (mArrow) mArrow->setVisible(false);
  if (mRing) mRing->setVisible(false);
}
