// Scales a node to given horizontal and vertical factors over a duration.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float mStartX = 1, mStartY = 1;
  float mEndX = 1, mEndY = 1;
};

}  // namespace eng
