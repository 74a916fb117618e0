// Stored league seasons at a chosen point, written through the same batches the screens use:
// one source for the tests, the benchmarks and the scenes that open a league screen at a given
// stored state.
#pragma once

#include <cstdint>

class LeagueScenario {
 public:
  /// A new season drawn from `seed` with the user's club `myId` (0..19), then `matchdays`
  /// (0..38) matchdays played as the game plays them: the opponent the line-up finds, the
  /// provisional defeat, the other fixtures, and the user's result (won when `userWins` is
  /// null, or as its bit for that matchday says: bit n - 1 for matchday n).
  /// False when a batch could not be stored.
  static bool write(int matchdays, uint32_t seed, int myId = 0, const uint64_t* userWins = nullptr);
};
