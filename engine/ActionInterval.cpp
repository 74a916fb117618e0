/*
 * Turns frame deltas into calls of update(): intervals pass their clamped progress, while instants
 * pass 1 and count as done after that step.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

bool ActionInterval::initWithDuration(float duration) {
  mDuration = std::max(0.0f, duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  mElapsed = 0.0;
}

bool ActionInterval::isDone() const { return mElapsed + kTimeEpsilon >= mDuration; }

void ActionInterval::step(float dt) {
  mElapsed += dt;
  float t = 1.0f;
  if (mDuration > 0.0f) {
    t = static_cast<float>(std::min(1.0, std::max(0.0, mElapsed / mDuration)));
    // Elapsed time within the epsilon of the end would give t just below 1; forcing 1 applies the
    // exact end state.
    if (isDone()) t = 1.0f;
  }
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  mDone = false;
}

void ActionInstant::step(float dt) {
  mDone = true;
  update(1.0f);
}

}  // namespace eng
