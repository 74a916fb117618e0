/*
 * Turns a node by a fixed amount from the angles it had when the action started, which are noted
 * at the start so that each update works from them and rounding errors do not pile up.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->initWithDuration(duration);
  action->mDeltaZ = degrees;
  action->autorelease();
  return action;
}

RotateBy* RotateBy::create(float duration, float degreesX, float degreesY, float degreesZ) {
  RotateBy* action = create(duration, degreesZ);
  action->mDeltaX = degreesX;
  action->mDeltaY = degreesY;
  action->mIs3D = true;
  return action;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mStartX = target->getRotation3DX();
  mStartY = target->getRotation3DY();
  mStartZ = target->getRotation();
}

void RotateBy::update(float t) {
  if (!mTarget) return;
  if (mIs3D) {
    mTarget->setRotation3D(mStartX + mDeltaX * t, mStartY + mDeltaY * t, mStartZ + mDeltaZ * t);
  } else {
    // From 30 degrees with a delta of 90, t = 0.5 sets 75.
    mTarget->setRotation(mStartZ + mDeltaZ * t);
  }
}

// The new action reads its own start angles, so it undoes the turn only when run after it.
FiniteTimeAction* RotateBy::reverse() const {
  if (mIs3D) return RotateBy::create(mDuration, -mDeltaX, -mDeltaY, -mDeltaZ);
  return RotateBy::create(mDuration, -mDeltaZ);
}

}  // namespace eng
