// The turn clock as a player sees it: a ring around each disc of the side to move that empties
// as the turn's seconds run out, green, then orange, then red.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace eng {
class DrawNode;
class Node;
}  // namespace eng

class TurnClockRing {
 public:
  /// Adds the ring's drawing to `layer` (the match screen's), under the discs.
  void attach(eng::Node* layer);
  /// Draws `left` (1 full .. 0 run out) of the ring around each of `discs` (canvas points).
  void show(const std::vector<eng::Vec2>& discs, float left);
  void hide();
  /// The layer went: the drawing went with it.
  void detach() { mDraw = nullptr; }

 private:
  eng::DrawNode* mDraw = nullptr;
};
