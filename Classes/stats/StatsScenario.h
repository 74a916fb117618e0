// The statistics' scenarios, written once for the scenes, the tests and the benchmarks: a played
// match with goals of both sides (an own goal among them) and a career of finished matches of
// every kind, stored as the game stores them.
#pragma once

#include <cstdint>

#include "match/MatchRecord.h"

class StatsScenario {
 public:
  /// A quick match against Normal won 3 : 1, its record with every fact a match keeps.
  static MatchRecord playedMatch();
  /// `matches` finished matches drawn from `seed` (quick matches at every level, two players,
  /// league and championship matches, sides and formations of a player's habits) added to the
  /// career in one transaction, oldest first. False when they could not be stored.
  static bool writeCareer(int matches, uint32_t seed);
};
