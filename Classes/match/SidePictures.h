// The pictures of the two sides' discs: the usual red side 1 and blue side 2, or, for players
// who tell colours apart less well (the colour-safe sides option), discs that differ in shape
// as well: side 1 dark blue with a ring round its badge, side 2 amber with a square frame.
// Their colours stay far apart under protanopia, deuteranopia and tritanopia alike (a test
// measures it on a screenshot).
#pragma once

#include <string>

class SidePictures {
 public:
  /// The colour-safe pictures, drawn by the asset generator beside the usual ones.
  static constexpr const char* kSafeSide1 = "player1_safe.png";
  static constexpr const char* kSafeSide2 = "player2_safe.png";

  /// Side `side`'s (1 or 2) disc picture, the colour-safe one when `safe`.
  static std::string disc(int side, bool safe);
  /// The scale of the side's badge on its disc: a little smaller on the colour-safe discs, to
  /// leave room for the shape round it.
  static float badgeScale(bool safe) { return safe ? 0.24f : 0.3f; }
};
