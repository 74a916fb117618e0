// The shape file every body of a match is built from (the pitch's walls, the goals, the ball and
// the discs), read once per match screen and shared with the computer's trial worlds.
#pragma once

#include <string>

#include "engine/ShapeCache.h"

class MatchShapes {
 public:
  MatchShapes();

  /// Reads the shape file once. False, after a log line, when it cannot be used: unreadable,
  /// refused by the loader, or without one of the bodies the match builds; a match without
  /// physics would let the discs pass through the walls.
  bool load();
  /// What the player is told when the match cannot start for that reason; names the file.
  static std::string unusableNotice();
  eng::ShapeCache& cache() { return mShapeCache; }

 private:
  eng::ShapeCache mShapeCache;
  bool mShapesUsable = false;
};
