/*
 * Wraps one interval action, holding a reference to it, and starts it over whenever it is done.
 */
#include "engine/RepeatForever.h"

#include "engine/Assert.h"

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!ENG_ASSERT(action != nullptr, "RepeatForever::create(nullptr): the action to repeat was not made")) {
    return nullptr;
  }
  auto* repeat = new RepeatForever();
  repeat->mInner = action;
  action->retain();
  repeat->autorelease();
  return repeat;
}

RepeatForever::~RepeatForever() {
  if (mInner) mInner->release();
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mInner->startWithTarget(target);
}

void RepeatForever::stop() {
  mInner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  Node* target = mTarget;
  // A step may lead to the last outside reference being dropped; this one keeps the members
  // readable until the loop ends.
  retain();
  mInner->step(dt);
  int rounds = 0;
  // Ends once a step has changed or cleared the target; the cap bounds a huge dt over a tiny
  // duration.
  while (mTarget == target && target && mInner->isDone() && rounds++ < 1000) {
    // An elapsed 8.3 s of an 8 s action passes 0.3 s on.
    double overflow = mInner->getElapsed() - mInner->getDuration();
    mInner->startWithTarget(target);
    if (mInner->getDuration() <= 0.0f) break;
    if (overflow > 0.0) mInner->step(static_cast<float>(overflow));
    else break;
  }
  release();
}

}  // namespace eng
