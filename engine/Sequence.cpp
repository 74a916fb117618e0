/*
 * Plays actions back to back on one target. create records the time at which each part starts, and
 * both step and update turn their input into seconds and hand it to advanceTo. That method starts,
 * updates and stops the parts in order, keeping its place in mCurrent and mCurrentStarted, so one
 * long frame can pass through several parts.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/Assert.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* sequence = new Sequence();
  double total = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!ENG_ASSERT(action != nullptr, "Sequence::create: a step is null: its create() failed or it has no "
                                       "reverse()")) {
      continue;
    }
    action->retain();
    sequence->mActions.push_back(action);
    // Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
    sequence->mStarts.push_back(total);
    total += action->getDuration();
  }
  sequence->initWithDuration(static_cast<float>(total));
  sequence->autorelease();
  return sequence;
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : mActions) action->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mCurrent = -1;
  mCurrentStarted = false;
}

void Sequence::stop() {
  // Only a part that has started and not yet finished is stopped.
  if (mCurrent >= 0 && mCurrent < static_cast<int>(mActions.size()) && mCurrentStarted) {
    mActions[mCurrent]->stop();
  }
  ActionInterval::stop();
}

void Sequence::step(float dt) {
  mElapsed += dt;
  advanceTo(isDone() ? mDuration : std::min<double>(mElapsed, mDuration));
}

void Sequence::update(float t) { advanceTo(t >= 1.0f ? mDuration : t * static_cast<double>(mDuration)); }

void Sequence::advanceTo(double time) {
  retain();  // a part may remove the node and stop this sequence
  Node* target = mTarget;
  const bool atEnd = time >= mDuration;
  while (mTarget == target && target) {
    if (mCurrent < 0 || !mCurrentStarted) {
      if (mCurrent < 0) mCurrent = 0;
      if (mCurrent >= static_cast<int>(mActions.size())) break;
      if (time + 1e-6 < mStarts[mCurrent] && !atEnd) break;
      mActions[mCurrent]->startWithTarget(target);
      mCurrentStarted = true;
    }
    FiniteTimeAction* part = mActions[mCurrent];
    double length = part->getDuration();
    // An instant part counts as complete at once. With durations 1, 0 and 2, time 1.5 finishes the
    // first two and gives the third (1.5 - 1) / 2 = 0.25.
    double local = length > 0.0 ? (time - mStarts[mCurrent]) / length : 1.0;
    // atEnd completes the remaining parts whatever rounding left in local.
    if (local + 1e-6 >= 1.0 || atEnd) {
      part->update(1.0f);
      // If the part's update ended this sequence, the loop leaves without touching the part again.
      if (mTarget != target) break;
      part->stop();
      ++mCurrent;
      mCurrentStarted = false;
      if (mCurrent >= static_cast<int>(mActions.size())) break;
      continue;
    }
    part->update(static_cast<float>(std::max(0.0, local)));
    break;
  }
  release();
}

FiniteTimeAction* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  // A, B, C becomes the reverses of C, B, A; a part without a reverse is left out.
  for (auto it = mActions.rbegin(); it != mActions.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    if (r) reversed.push_back(r);
  }
  return Sequence::create(reversed);
}

}  // namespace eng
