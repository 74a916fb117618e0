#include "match/MatchClock.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace {

// A headless frame hands the game exactly one tick, in single precision: a tick must be that
// same number, or the headless match would drift a tick against its frames.
static_assert(MatchClock::kTick == static_cast<float>(1.0 / 60.0), "a tick is one frame of the headless clock");

}  // namespace

MatchClock::~MatchClock() { stop(); }

void MatchClock::run(eng::Action* action) {
  if (!action || !mTimerNode || mStopped) return;
  mTimers.addAction(action, mTimerNode);
}

void MatchClock::cancel(eng::Action* action) {
  if (action) mTimers.removeAction(action);
}

void MatchClock::start() {
  if (mStopped) return;
  mRunning = true;
  // The start is the match's first tick: what it begins (the ready banner, the kick-off's
  // wait) takes its first step at the next tick, as actions begun during a frame do.
  mTicks = 1;
  mOwed = 0.0;
  mStartFrame = true;
}

void MatchClock::stop() {
  mStopped = true;
  mRunning = false;
  if (mTimerNode) mTimers.removeAllActionsFromTarget(mTimerNode);
}

void MatchClock::addFrameTime(float seconds) {
  if (!mRunning) return;
  if (mStartFrame) {
    mStartFrame = false;
    return;
  }
  if (seconds <= 0.0f) return;
  const double tick = static_cast<double>(kTick);
  mOwed = std::min(mOwed + static_cast<double>(seconds), kMaxTicksPerFrame * tick);
  // Each tick may end the match (stop) or move the hold: the hooks are asked before every one.
  while (mOwed >= tick && mayRunTick()) {
    advance();
    mOwed -= tick;
  }
}

long MatchClock::runTicks(long ticks) {
  long ran = 0;
  while (ran < ticks && mayRunTick()) {
    advance();
    ++ran;
  }
  return ran;
}

void MatchClock::runTick() {
  if (!mRunning) return;
  mayRunTick();
  if (mRunning) advance();
}

bool MatchClock::mayRunTick() {
  if (!mRunning) return false;
  if (mOwnBeforeTick) mOwnBeforeTick(mTicks);
  if (mRunning && mBeforeTick) mBeforeTick(mTicks);
  return mRunning && !isHeld();
}

void MatchClock::advance() {
  mTimers.update(kTick);
  ++mTicks;
  // The world steps at every even tick, the start being tick 1: where the steps fell when the
  // match stepped on the engine's 0.02 s tick, so a headless match is the match it was.
  if (mRunning && mOnStep && mTicks % kTicksPerStep == 0) mOnStep(kStepTime);
}

size_t MatchClock::timersRunning() const { return mTimers.getNumberOfRunningActions(); }
