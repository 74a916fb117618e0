// Moves a node to a position over a duration, in a straight line at even speed.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace eng {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 mEnd;
  Vec2 mStart;
};

}  // namespace eng
