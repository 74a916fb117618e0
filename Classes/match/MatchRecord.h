// What decides a match, written down so that it can be played again exactly: the seed the
// match drew its random numbers from, who played (kind, computer levels, sides, line-ups),
// the pitch, every launch (frame, disc, velocity) and how it ended (score and body hash).
// A small text file, one fact per line, that a person can read and edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct MatchRecord {
  /// Who moves a side: a person, or the computer at level 0 (easy), 1 (normal), 2 (hard), 3 (expert).
  static constexpr int kPerson = -1;
  static constexpr int kSides = 5;          // discs per side
  static constexpr int kKeptRecords = 20;   // records the replays folder keeps
  static constexpr float kSpeedLimit = 46.875f;  // m/s: no launch is faster

  struct Launch {
    long frame = 0;  ///< frames since the match's start sequence began
    int disc = 0;    ///< 0..4 side 1, 5..9 side 2
    float vx = 0.0f, vy = 0.0f;  ///< m/s
    bool operator==(const Launch& o) const {
      return frame == o.frame && disc == o.disc && vx == o.vx && vy == o.vy;
    }
  };

  uint32_t seed = 0;
  /// "two-player", "computer", "demo", "league" or "championship"; a match without one is not saved.
  std::string kind;
  int level1 = kPerson, level2 = kPerson;
  std::string avatar1, avatar2;  ///< avatar paths, "W/Brazil.jpg"
  std::vector<eng::Vec2> lineUp1, lineUp2;  ///< canvas points of discs 0..4 and 5..9
  int pitch = -1;  ///< the stadium picture drawn
  std::vector<Launch> launches;
  bool ended = false;  ///< the "end" line: the match was played to its end
  int score1 = 0, score2 = 0;
  uint64_t hash = 0;  ///< BodyHash of every step of the match
  long steps = 0;

  /// Whether disc `disc` is moved by a person in this match.
  bool isPersonsDisc(int disc) const { return (disc < kSides ? level1 : level2) == kPerson; }

  /// Whether --replay can play it: the competitions' matches depend on their stored season,
  /// which a record does not hold, so they are kept for reading only.
  bool canBePlayedBack() const;

  /// The record as text (floats written so that they read back bit for bit).
  std::string toText() const;
  /// Reads a record. A fault gives false and `error` naming the line ("line 7: ...").
  static bool parse(const std::string& text, MatchRecord& out, std::string& error);
  /// Reads the file `path`; errors name the file and the line ("FILE line 7: ...").
  static bool load(const std::string& path, MatchRecord& out, std::string& error);
  /// Writes the record into `folder` (made if missing) as a temporary file renamed into place,
  /// then removes the oldest records beyond kKeptRecords. Returns the path, or "" on a failure.
  static std::string save(const MatchRecord& record, const std::string& folder);

  /// "easy", "normal", "hard" or "person"; and back (false for anything else).
  static const char* levelName(int level);
  static bool levelFromName(const std::string& name, int& level);
};
