#include "engine/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* action = new CallFunc();
  action->mFunction = std::move(function);
  action->autorelease();
  return action;
}

void CallFunc::update(float t) {
  if (mFunction) {
    // The function may remove the node and so stop this action: keep it alive meanwhile.
    retain();
    auto function = mFunction;
    function();
    release();
  }
}

}  // namespace eng
