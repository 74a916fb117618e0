// Turns a node by an angle over a duration: clockwise degrees on screen, or a turn about
// the horizontal / vertical axis (a card flip) with the three-angle form.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  /// Angles about the x axis, the y axis and the screen's z axis.
  static RotateBy* create(float duration, float degreesX, float degreesY, float degreesZ);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  float mDeltaX = 0, mDeltaY = 0, mDeltaZ = 0;
  float mStartX = 0, mStartY = 0, mStartZ = 0;
  bool mIs3D = false;
};

}  // namespace eng
