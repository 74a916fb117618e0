// An arc is drawn as a strip of small quads, each a convex polygon the draw node can fill.
#include "match/TurnClockRing.h"

#include <cmath>

#include "engine/DrawNode.h"

namespace {

constexpr float kInner = 43.0f;  // canvas units: just outside a disc and its marker
constexpr float kOuter = 49.0f;
constexpr int kSegments = 48;    // in a whole ring

eng::Color4F colourFor(float left) {
  if (left > 0.5f) return {0.25f, 0.85f, 0.35f, 0.9f};
  if (left > 0.25f) return {1.0f, 0.65f, 0.1f, 0.9f};
  return {0.95f, 0.2f, 0.15f, 0.9f};
}

}  // namespace

void TurnClockRing::attach(eng::Node* layer) {
  mDraw = eng::DrawNode::create();
  if (mDraw) layer->addChild(mDraw, 13);  // over the discs
}

void TurnClockRing::show(const std::vector<eng::Vec2>& discs, float left) {
  if (!mDraw) return;
  mDraw->clear();
  mDraw->setVisible(true);
  const int segments = static_cast<int>(std::ceil(static_cast<float>(kSegments) * left));
  const eng::Color4F colour = colourFor(left);
  for (const eng::Vec2& c : discs) {
    for (int i = 0; i < segments; ++i) {
      // Clockwise from the top, the part still left.
      const float a0 = 1.5707963f - 6.2831853f * static_cast<float>(i) / kSegments;
      const float a1 = 1.5707963f - 6.2831853f * static_cast<float>(i + 1) / kSegments;
      mDraw->drawSolidPolygon({{c.x + kInner * std::cos(a0), c.y + kInner * std::sin(a0)},
                               {c.x + kOuter * std::cos(a0), c.y + kOuter * std::sin(a0)},
                               {c.x + kOuter * std::cos(a1), c.y + kOuter * std::sin(a1)},
                               {c.x + kInner * std::cos(a1), c.y + kInner * std::sin(a1)}},
                              colour);
    }
  }
}

void TurnClockRing::hide() {
  if (mDraw) mDraw->setVisible(false);
}
