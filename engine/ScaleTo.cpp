/*
 * Moves a node's scale linearly from its value at start to a fixed end value.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->initWithDuration(duration);
  action->mEndX = scaleX;
  action->mEndY = scaleY;
  action->autorelease();
  return action;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start, not in create, so the glide begins from whatever scale earlier actions left.
  mStartX = target->getScaleX();
  mStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!mTarget) return;
  mTarget->setScaleX(mStartX + (mEndX - mStartX) * t);
  mTarget->setScaleY(mStartY + (mEndY - mStartY) * t);
}

}  // namespace eng
