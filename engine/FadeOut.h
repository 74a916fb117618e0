// Fades a node down to full transparency.
#pragma once

#include "engine/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FiniteTimeAction* reverse() const override;
};

}  // namespace eng
