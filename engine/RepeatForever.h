// Repeats an interval action without end; time left over at the end of one round
// carries into the next, so a repeated 8 s turn stays in step with the clock.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return mInner; }

 private:
  ActionInterval* mInner = nullptr;
};

}  // namespace eng
