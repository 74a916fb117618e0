#include "match/MatchAimAids.h"

#include <cmath>

#include "engine/DrawNode.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "resources/Res.h"

namespace {

constexpr float kCircleRadius = 50.0f;  // canvas units, before the circle is scaled to the drag

}  // namespace

void MatchAimAids::create(eng::Node* layer) {
  mPowerDot = eng::DrawNode::create();
  mPowerDot->drawSolidCircle(eng::Vec2(0, 0), kCircleRadius, eng::Color4F(0.8f, 0.8f, 0.8f, 0.5f));
  mPowerDot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  mPowerDot->setVisible(false);
  layer->addChild(mPowerDot, 10);

  mArrow = eng::NineSliceSprite::create(Res::getImg(Img::Arrow), eng::Rect(0, 0, 5, kArrowThickness));
  mArrow->setPosition(300, 100);
  mArrow->setAnchorPoint(eng::Vec2(0, 0.5f));
  mArrow->setVisible(false);
  layer->addChild(mArrow, 11);
}

void MatchAimAids::show(const eng::Sprite* disc, b2Vec2 force, float forceScale) {
  if (!disc || !mPowerDot || !mArrow) return;
  const float length = force.Length() / forceScale;  // the drag length again, at most the capped drag
  mPowerDot->setPosition(disc->getPosition());
  mPowerDot->setVisible(true);
  mPowerDot->setScale(length / (disc->getContentSize().width / 2));
  const double angle = std::atan2(static_cast<double>(force.x), static_cast<double>(force.y));
  const float rotation = static_cast<float>(angle * 180.0 / kArrowPi - 90.0);
  mArrow->setPosition(disc->getPosition());
  mArrow->setRotation(rotation);
  mArrow->setVisible(true);
  mArrow->setContentSize(eng::Size(length, kArrowThickness));
}

void MatchAimAids::hideCircle() {
  if (mPowerDot) mPowerDot->setVisible(false);
}

void MatchAimAids::hide() {
  hideCircle();
  if (mArrow) mArrow->setVisible(false);
}
