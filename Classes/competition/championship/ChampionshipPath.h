// The user's path through the stored world championship as a chart, for its screens: every
// match of the user in order, grouped by stage (groups, 1/16, 1/8, 1/4, final), the goals of
// both sides with the score above each and the opponent's flag below, a match given up marked.
#pragma once

#include "engine/Geometry.h"

namespace eng {
class Node;
}

class ChampionshipPath {
 public:
  /// The chart of the stored path, `size` big, its lower left corner at `at`; its labels kept in
  /// shape on a stretched window. Without a match yet it says so.
  static eng::Node* create(const eng::Size& size, const eng::Vec2& at);
};
