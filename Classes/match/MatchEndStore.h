// The storing of a match's end: the record ended at the score, the career's row of the match
// handed to the mode's commit in one batch with whatever else the mode stores at the end, then
// the record saved into replays/ (after the row: a record on disk always tells of a match
// whose end is stored).
#pragma once

#include <functional>

#include "engine/Store.h"

class MatchRecorder;

class MatchEndStore {
 public:
  /// The mode's commit of the end: gets the career's row (an empty batch when the match has
  /// none) and answers whether the end was stored.
  using Commit = std::function<bool(const eng::Store::Batch& career)>;

  /// The end of the match `recorder` holds, at `score1` : `score2` unless the rules ended the
  /// record already. The career's row is left out for a replay, a kind the career does not keep
  /// and a match whose start sequence has not run (`started` false); `fromSide2` writes it from
  /// side 2 (this device's player plays side 2). Returns what `commit` answered.
  static bool store(MatchRecorder& recorder, int score1, int score2, bool started, bool fromSide2,
                    const Commit& commit);
  /// The commit of a mode that stores nothing else: the row on its own.
  static bool commitAlone(const eng::Store::Batch& career);
};
