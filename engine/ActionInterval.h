// An action spread over a duration: each frame adds its dt and applies the progress.
#pragma once

#include "engine/Action.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  /// Done once the elapsed time reaches the duration (to within a microsecond, so that
  /// 180 frames of 1/60 s end a 3 s action exactly on the 180th frame).
  bool isDone() const override;
  void step(float dt) override;
  double getElapsed() const { return mElapsed; }

 protected:
  bool initWithDuration(float duration);
  double mElapsed = 0.0;
};

/// An action that happens at once (length 0): its one step applies the end state.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return mDone; }
  void step(float dt) override;

 private:
  bool mDone = false;
};

}  // namespace eng
