// Multiplies a node's scale by given factors over a duration (relative to its scale at start).
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// Divides by the same factors, so a scale-by and its reverse end where they began.
  FiniteTimeAction* reverse() const override;

 private:
  float mFactorX = 1, mFactorY = 1;
  float mStartX = 1, mStartY = 1;
};

}  // namespace eng
