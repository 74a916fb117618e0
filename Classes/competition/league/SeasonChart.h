// The league's season as a chart, for the standings: the points of the user's club after each
// matchday, those of the club leading after it and the mean of all twenty, over the 38
// matchdays, from the points the store keeps of every matchday.
#pragma once

#include <vector>

#include "competition/SeasonStore.h"
#include "engine/Geometry.h"

namespace eng {
class Node;
}

class SeasonChart {
 public:
  /// The three lines of `league` (the user's club found by its id), one value per matchday
  /// stored so far; a matchday whose points are not kept has no value (NaN).
  struct Lines {
    std::vector<float> user, leader, mean;
  };
  static Lines linesOf(const SeasonStore::League& league, const std::vector<std::vector<int>>& points);
  /// The chart of the stored season, `size` big, its lower left corner at `at`; its labels
  /// kept in shape on a stretched window.
  static eng::Node* create(const eng::Size& size, const eng::Vec2& at);
};
