/*
 * Blends linearly from the opacity read in startWithTarget to mTo, so the action must be started
 * before it is updated.
 */
#include "engine/FadeTo.h"

#include "engine/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
  auto* action = new FadeTo();
  action->initWithDuration(duration);
  action->mTo = opacity;
  action->autorelease();
  return action;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mFrom = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!mTarget) return;
  float value = mFrom + (static_cast<float>(mTo) - mFrom) * t;
  // Adding 0.5 rounds to nearest: 255 to 0 at t = 0.5 gives 127.5, stored as 128.
  mTarget->setOpacity(static_cast<unsigned char>(value + 0.5f));
}

}  // namespace eng
