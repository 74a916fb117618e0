// Calls a function once, at once; mostly the last step of a sequence.
#pragma once

#include <functional>

#include "engine/ActionInterval.h"

namespace eng {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void update(float t) override;

 private:
  std::function<void()> mFunction;
};

}  // namespace eng
