// Moves a node by an offset over a duration.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  Vec2 mDelta;
  Vec2 mStart;
};

}  // namespace eng
