/*
 * Runs a set of actions against one shared clock, holding a reference to each from creation to
 * destruction. step and update both turn their input into elapsed time and hand it to advanceTo,
 * which gives each unfinished action its own fraction of it. startWithTarget must come first,
 * since it sizes the mFinished flags that stop and advanceTo index.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/Assert.h"

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  auto* spawn = new Spawn();
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!ENG_ASSERT(action != nullptr, "Spawn::create: an action is null: its create() failed or it has no "
                                       "reverse()")) {
      continue;
    }
    action->retain();
    spawn->mActions.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  spawn->initWithDuration(longest);
  spawn->autorelease();
  return spawn;
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : mActions) action->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mFinished.assign(mActions.size(), false);
  for (FiniteTimeAction* action : mActions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < mActions.size(); ++i) {
    if (!mFinished[i]) mActions[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::step(float dt) {
  mElapsed += dt;
  advanceTo(isDone() ? mDuration : std::min<double>(mElapsed, mDuration));
}

void Spawn::update(float t) { advanceTo(t * static_cast<double>(mDuration)); }

void Spawn::advanceTo(double time) {
  Node* target = mTarget;
  // An action's update can lead to this one being stopped or retargeted, so mTarget is compared
  // again before each step of the loop.
  for (size_t i = 0; i < mActions.size() && mTarget == target && target; ++i) {
    if (mFinished[i]) continue;
    double length = mActions[i]->getDuration();
    // With lengths of 1 and 2 seconds, time 1 gives 1.0 and 0.5: the first action ends on exactly
    // 1 and is skipped afterwards. A zero length is finished at once.
    double local = length > 0.0 ? time / length : 1.0;
    if (local + 1e-6 >= 1.0) {
      mActions[i]->update(1.0f);
      mFinished[i] = true;
    } else {
      mActions[i]->update(static_cast<float>(local));
    }
  }
}

}  // namespace eng
