// Waits: an interval action that changes nothing.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  FiniteTimeAction* reverse() const override { return DelayTime::create(mDuration); }
};

}  // namespace eng
