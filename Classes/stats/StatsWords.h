// The words of the statistics (the match's panel, the statistics screen, the season and
// championship charts) in English and in Vietnamese: they belong to these screens only, so they
// live here rather than in the game's text tables.
#pragma once

#include <string>

struct StatsWords {
  // The match's panel.
  const char* matchTitle;
  const char* moves;
  const char* shots;
  const char* onTarget;
  const char* touches;
  const char* possession;
  const char* fouls;
  const char* fastest;
  const char* longest;
  const char* goalsByDisc;
  const char* disc;        ///< "Disc %d"
  const char* ownGoal;     ///< "own goal"
  const char* ownGoalMark;  ///< beside an own goal's arrow
  const char* noGoals;
  const char* notKept;     ///< a figure an older game's record does not hold
  // The statistics screen.
  const char* title;
  const char* matches;
  const char* wins;
  const char* winRate;
  const char* goalsForAgainst;
  const char* longestStreak;
  const char* favouriteSide;
  const char* favouriteFormation;
  const char* byMode;
  const char* quickMatch;
  const char* twoPlayers;
  const char* league;
  const char* championship;
  const char* lastMatches;  ///< "Win rate over the last %d matches"
  const char* lastMatch;    ///< the same of a career of one match
  const char* noMatches;
  const char* exported;     ///< "Saved to %s"
  const char* notExported;
  const char* readOnly;     ///< a later version's career: shown, never written
  // The charts of the competitions.
  const char* pointsByMatchday;
  const char* you;
  const char* leader;
  const char* mean;
  const char* matchday;
  const char* path;
  const char* groups;
  const char* final;
  const char* givenUp;
  const char* noPath;
  const char* opponents;

  /// The words of the language the game speaks now.
  static const StatsWords& current();
  /// A level's name ("easy", ...) in the current language, as a player reads it.
  static std::string levelName(const std::string& level);
};
