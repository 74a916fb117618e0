/*
 * Slides a node to a fixed point: the start is read when the action begins, and t blends from
 * there to the end, so 0.5 is halfway.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo();
  action->initWithDuration(duration);
  action->mEnd = position;
  action->autorelease();
  return action;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mStart = target->getPosition();
}

void MoveTo::update(float t) {
  if (mTarget) mTarget->setPosition(mStart + (mEnd - mStart) * t);
}

}  // namespace eng
