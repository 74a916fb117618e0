// Starts a match straight from the command line (--match), on top of the main menu.
#pragma once

#include <string>

class QuickStart {
 public:
  /// "two-player" or "computer" (with level 0..2). Returns false if the match cannot start.
  static bool start(const std::string& kind, int level);
};
