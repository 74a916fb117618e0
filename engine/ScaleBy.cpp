/*
 * Scales a node from the scale it has at start to that scale times a factor, linearly in t.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  auto* action = new ScaleBy();
  action->initWithDuration(duration);
  action->mFactorX = factorX;
  action->mFactorY = factorY;
  action->autorelease();
  return action;
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mStartX = target->getScaleX();
  mStartY = target->getScaleY();
}

void ScaleBy::update(float t) {
  if (!mTarget) return;
  // With start 2, factor 3 and t 0.5 this sets 2 + (6 - 2) * 0.5 = 4.
  mTarget->setScaleX(mStartX + (mStartX * mFactorX - mStartX) * t);
  mTarget->setScaleY(mStartY + (mStartY * mFactorY - mStartY) * t);
}

FiniteTimeAction* ScaleBy::reverse() const {
  return ScaleBy::create(mDuration, 1.0f / mFactorX, 1.0f / mFactorY);
}

}  // namespace eng
