/*
 * Sets up a FadeTo whose target is 255; its reverse is a FadeOut of equal duration.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithDuration(duration);
  action->mTo = 255;
  action->autorelease();
  return action;
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(mDuration); }

}  // namespace eng
