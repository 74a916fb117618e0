// Fades a node up to full opacity.
#pragma once

#include "engine/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FiniteTimeAction* reverse() const override;
};

}  // namespace eng
