// What the statistics screen shows of the career, worked out from its rows alone: matches,
// wins, goals for and against, the longest run of wins, the side and the formation played most,
// the win rate of each mode and level, and the win rate as it went over the last matches.
#pragma once

#include <string>
#include <vector>

#include "stats/CareerStore.h"

struct CareerSummary {
  /// The matches of one mode at one level: "computer" at "hard", "league" at "normal", and
  /// "two-player" (whose level is the second player's, "person").
  struct Mode {
    std::string kind;
    std::string level;
    int matches = 0;
    int wins = 0;
    float rate() const { return matches > 0 ? static_cast<float>(wins) / static_cast<float>(matches) : 0.0f; }
  };
  static constexpr int kRecent = 50;  ///< matches of the win-rate chart

  int matches = 0;
  int wins = 0;
  int goalsFor = 0;
  int goalsAgainst = 0;
  int longestStreak = 0;  ///< wins in a row, the longest run
  std::string favouriteSide;  ///< the avatar side 1 played most ("" with no matches)
  int favouriteSideMatches = 0;
  int favouriteFormation = -1;  ///< the formation side 1 played most (-1: none known)
  int favouriteFormationMatches = 0;
  std::vector<Mode> modes;  ///< quick matches by level, then the league, the championship, two players
  /// Over the last kRecent matches (or fewer), oldest first: whether each was won, and the win
  /// rate (0..1) of those matches up to and including it.
  std::vector<bool> recentWins;
  std::vector<float> recentRate;

  float winRate() const { return matches > 0 ? static_cast<float>(wins) / static_cast<float>(matches) : 0.0f; }

  /// The summary of `career` (oldest first). Ties for the favourites go to the one played first.
  static CareerSummary of(const std::vector<CareerMatch>& career);
};
