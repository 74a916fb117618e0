/*
 * Slides a node by a fixed offset: the start is read when the action begins, and an update sets
 * start plus offset times progress, so steps do not add up rounding errors.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy();
  action->initWithDuration(duration);
  action->mDelta = delta;
  action->autorelease();
  return action;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mStart = target->getPosition();
}

void MoveBy::update(float t) {
  if (mTarget) mTarget->setPosition(mStart + mDelta * t);
}

FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(mDuration, mDelta * -1.0f); }

}  // namespace eng
