/*
 * Sets up a FadeTo whose target is 0; its reverse is a FadeIn of equal duration.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->initWithDuration(duration);
  action->mTo = 0;
  action->autorelease();
  return action;
}

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(mDuration); }

}  // namespace eng
