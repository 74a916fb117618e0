// One matchday of the world championship from the start of the user's match to its real
// result: the stage's slots as stored, the provisional result, the generated results of every
// other match of the matchday and the writes, each a single transaction. The championship
// match screen and its results worker go through it, and so do the tests, the crash test and
// the harness that plays whole championships.
#pragma once

#include <vector>

#include "competition/championship/ChampionshipStore.h"
#include "competition/Club.h"

class Rand48;

/// Threads: start, goalTarget and commitResult run on the main thread; playOtherMatches and
/// commit may run on a worker between them, while the main thread leaves the object alone (it
/// joins the worker before commitResult).
class ChampionshipMatchday {
 public:
  /// From the stored championship: the stage, the match number (matches started + 1), a copy of
  /// the stage's slots, where the two sides are and the provisional result in the copy. False
  /// (and nothing changes) when there is no match to play: no stage 1..5, no match left in the
  /// stage (six group matches, both legs, the final played), the user's side not in the stage,
  /// or `opponentId` not the user's next opponent.
  bool start(const ChampionshipStore::Championship& championship, int userId, int opponentId);
  /// The generated results of the matchday's other matches, in the copy, from the caller's
  /// generator (the final has none).
  void playOtherMatches(Rand48& random);
  /// The whole matchday (match counter, every slot of the stage, "Final" in the final) as one
  /// transaction.
  bool commit();
  /// The real result at `userGoals` - `opponentGoals`. Writes the two playing sides, the
  /// match's step of the user's path and `alsoStored` (the career's row) as one transaction;
  /// when the matchday itself could not be stored, the whole matchday is stored with the real
  /// result instead, so the store never holds a result without its matchday.
  bool commitResult(int userGoals, int opponentGoals, const eng::Store::Batch& alsoStored = eng::Store::Batch());

  /// Goals that end the match at this score: 3, or 4 in a second leg whose aggregate is level
  /// (from the two sides' first legs as stored and the match number).
  int goalTarget(int userGoals, int opponentGoals) const;

  bool isStarted() const { return mUser >= 0; }
  bool isStored() const { return mStored; }
  int stage() const { return mStage; }
  int matchNumber() const { return mMatchNumber; }
  /// Positions of the two sides in the stage's slot list (slot = position + 1), -1 before start.
  int userIndex() const { return mUser; }
  int opponentIndex() const { return mOpponent; }
  const ClubRecord& user() const { return mSlots[mUser]; }
  const ClubRecord& opponent() const { return mSlots[mOpponent]; }
  /// The two sides' records as the match started (main thread's copies, the worker never
  /// touches them): a second leg's first-leg goals are theirs.
  const ClubRecord& userAtStart() const { return mUserRecord; }
  const ClubRecord& opponentAtStart() const { return mOpponentRecord; }
  const std::vector<ClubRecord>& slots() const { return mSlots; }

 private:
  /// The whole matchday with the path's step `step` and `alsoStored`.
  bool commitWith(const ChampionshipStore::PathStep& step, const eng::Store::Batch& alsoStored);
  ChampionshipStore::PathStep pathStep(int userGoals, int opponentGoals, bool played) const;

  std::vector<ClubRecord> mSlots;
  int mPathNumber = 0;         ///< the match's step of the user's path
  ClubRecord mUserRecord;      ///< the user's side as the match started (main thread)
  ClubRecord mOpponentRecord;  ///< the opponent as the match started (main thread)
  int mStage = 0;
  int mMatchNumber = 0;
  int mUser = -1;
  int mOpponent = -1;
  bool mStored = false;
  bool mResultDone = false;
};
