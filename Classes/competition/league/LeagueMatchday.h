// One league matchday from its start to the user's real result: the slots as stored, the
// provisional defeat of the user, the generated results of the other fixtures and the writes,
// each a single transaction. The league match screen and its results worker go through it, and
// so do the tests, the crash test and the benchmarks.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "competition/SeasonStore.h"

class Rand48;

/// Threads: start and commitResult run on the main thread; playOtherFixtures and commit may run
/// on a worker between them, while the main thread leaves the object alone (it joins the worker
/// before commitResult).
class LeagueMatchday {
 public:
  /// From the stored league: the match number (matches started + 1), a copy of the slots, where
  /// the two clubs are, and the provisional defeat of the user in the copy. False (and nothing
  /// changes) when there is no match to play: no season stored, 38 matches started already, a
  /// club that is in no slot, or the user's club against itself.
  bool start(const SeasonStore::League& league, int userId, int opponentId);
  /// The results of the matchday's other fixtures, in the copy, from the caller's generator.
  void playOtherFixtures(Rand48& random);
  /// The whole matchday (match counter, every slot, the provisional defeat) as one transaction.
  bool commit();
  /// The real result: a win turns the provisional defeat round. Writes the two playing clubs,
  /// the matchday's points and `alsoStored` (the career's row of the match) as one transaction;
  /// when the matchday itself could not be stored, the whole matchday is stored with the real
  /// result instead, so the store never holds a result without its matchday.
  bool commitResult(bool userWon, const eng::Store::Batch& alsoStored = eng::Store::Batch());

  bool isStarted() const { return mUser >= 0; }
  /// Whether commit (or commitResult) stored the matchday.
  bool isStored() const { return mStored; }
  int matchNumber() const { return mMatchNumber; }
  /// Positions of the two clubs in the slot list (slot = position + 1), -1 before start.
  int userIndex() const { return mUser; }
  int opponentIndex() const { return mOpponent; }
  const ClubRecord& user() const { return mSlots[mUser]; }
  const ClubRecord& opponent() const { return mSlots[mOpponent]; }
  const std::vector<ClubRecord>& slots() const { return mSlots; }

 private:
  bool commitWith(const eng::Store::Batch& alsoStored);

  std::vector<ClubRecord> mSlots;
  int mMatchNumber = 0;
  int mUser = -1;
  int mOpponent = -1;
  bool mStored = false;
  bool mResultDone = false;
};
