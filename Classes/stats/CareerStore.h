// The player's career: one row per finished match of every kind (quick matches, two players,
// league and championship matches) in a table of its own in the settings file, written in the
// same transaction as the match's end, so a kill never leaves half a row or a counted match
// without its row. The table is made on first use and, when it is missing or damaged, filled
// again from the match records kept in replays/ (or started anew), with a log line; one written
// by a later version of the game is read and left as it is. Nothing here ever stops a match or
// a season: without a table the match's end is stored without its row.
#pragma once

#include <string>
#include <vector>

#include "engine/Store.h"
#include "match/MatchRecord.h"
#include "stats/MatchStats.h"

/// One finished match as the career keeps it. Side 1 is the player (the user's club in the
/// competitions, player 1 in a two-player match).
struct CareerMatch {
  std::string playedAt;  ///< local time, "2025-06-01 14:03:22"
  std::string kind;      ///< the record's kind: "computer", "two-player", "league", "championship"
  std::string level1, level2;  ///< "person", or the computer's level ("easy", "normal", ...)
  std::string side1, side2;    ///< avatar paths ("W/Brazil.jpg")
  int formation1 = -1, formation2 = -1;  ///< the formation picked (0..7), -1 for a line-up of no formation
  int goals1 = 0, goals2 = 0;
  long long seed = 0;
  MatchStats stats;  ///< the figures of the match (its goals list is not kept)

  bool won() const { return goals1 > goals2; }
  /// The same match seen from side 2: the sides, levels, formations, goals and figures trade
  /// places, so side 1 is again the player of this device (the guest of a network match).
  CareerMatch seenFromSide2() const;
};

class CareerStore {
 public:
  /// The table and its version; the version goes up whenever the columns change.
  static constexpr const char* kTable = "career";
  static constexpr int kVersion = 1;
  static const eng::Store::TableSchema& schema();

  /// Whether a match of this record kind has a career row (every kind a person plays).
  static bool keepsKind(const std::string& kind);
  /// The career's row of a finished match, from its record (figures, formations from the
  /// line-ups) and the time it ended.
  static CareerMatch matchOf(const MatchRecord& record, const std::string& playedAt);
  /// The local time now as the career writes it.
  static std::string now();

  /// Opens the career table on the store's file in use (once per opening of the store): makes
  /// it, checks it, and fills a missing or damaged one from the records in `replays` (the
  /// data folder's replays/ when empty). Main thread, or any thread while no other uses it.
  static void prepare(const std::string& replays = "");
  /// Whether rows can be added this run (a later version's table is only read).
  static bool writable();
  /// Adds `match`'s row to `batch` when the table takes rows; the caller commits the batch with
  /// the rest of the match's end. Returns whether a row was added.
  static bool addRow(eng::Store::Batch& batch, const CareerMatch& match);
  /// The row of a finished match's record, committed on its own: the end of a quick match,
  /// which stores nothing else. False when it was not stored.
  static bool commitMatch(const MatchRecord& record);

  /// Every row, oldest first. A row that is not one the game writes makes the table damaged:
  /// it is set aside and filled again from the records (a later version's table is only read,
  /// and its unreadable rows are left out).
  static std::vector<CareerMatch> readAll();

  /// The rows as CSV (a header line, then one line a row), ready for a spreadsheet: texts
  /// quoted, and none that starts like a formula.
  static std::string toCsv(const std::vector<CareerMatch>& matches);
  /// Writes the career as "brimzel-career-DATE.csv" into `folder` (the date is today's,
  /// "2025-06-01"; the day's earlier export is replaced). The path, or "" with `error` set.
  static std::string exportCsv(const std::string& folder, std::string& error);

 private:
  static std::string replaysFolder(const std::string& given);
  static void rebuild(const std::string& replays, const char* why);
};
