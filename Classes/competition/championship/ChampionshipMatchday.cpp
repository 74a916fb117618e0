/*
 * Carries one matchday in memory and turns it into at most two store writes. start() copies the
 * stage's slots and puts the provisional result into the copy, playOtherMatches() fills in the
 * remaining pairs, commit() writes it all, and commitResult() puts in the real score and writes
 * again. The later steps do nothing until a start() has succeeded, which mUser >= 0 records.
 * mStored links the two writes: it decides whether commitResult() can write just the two playing
 * sides or has to write the whole stage.
 */
#include "competition/championship/ChampionshipMatchday.h"

#include <algorithm>

#include "competition/championship/ChampionshipRules.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "engine/Log.h"

using Rules = ChampionshipRules;

bool ChampionshipMatchday::start(const ChampionshipStore::Championship& c, int userId, int opponentId) {
  const int stage = c.roundTable;
  // Both checks come before the first assignment, so a refused start leaves the object exactly as
  // it was.
  if (!Rules::hasMatchLeft(stage, c.countMatch, c.finalStarted)) {
    eng::log("championship match: stage %d has no match left after %d; the match is not counted", stage,
             c.countMatch);
    return false;
  }
  const int user = LeagueRules::indexOfId(c.sides, userId);
  const int opponent = Rules::opponentIndex(stage, c.countMatch, c.finalStarted, c.sides, user);
  if (user < 0 || opponent < 0 || c.sides[opponent].mId != opponentId) {
    eng::log("championship match: sides %d and %d do not meet next in stage %d; the match is not counted", userId,
             opponentId, stage);
    return false;
  }
  mSlots = c.sides;
  mStage = stage;
  mMatchNumber = c.countMatch + 1;
  // The step number is fixed here and used by both writes, so the real score is written under the
  // same number as the given-up one. A negative stored count is taken as 0, which gives step 1.
  mPathNumber = std::max(c.pathCount, 0) + 1;
  mUser = user;
  mOpponent = opponent;
  mStored = false;
  mResultDone = false;
  Rules::provisionalResult(mStage, mMatchNumber, mSlots[mUser], mSlots[mOpponent]);
  // The main thread's own copies of the two records, which the worker never touches.
  mUserRecord = mSlots[mUser];
  mOpponentRecord = mSlots[mOpponent];
  return true;
}

void ChampionshipMatchday::playOtherMatches(Rand48& random) {
  if (!isStarted()) return;
  if (mStage == Rules::kGroupStage) {
    // The pairs share one generator and are played in list order; another order would hand the
    // same draws to different matches.
    for (const Rules::Pairing& p : Rules::otherGroupMatches(mSlots, mUser, mOpponent, mMatchNumber)) {
      Rules::playGroupMatch(mSlots[p.first], mSlots[p.second], random);
    }
    return;
  }
  if (mStage == Rules::kFinal) return;
  for (const Rules::Pairing& p : Rules::otherTies(static_cast<int>(mSlots.size()), mUser, mOpponent)) {
    Rules::playLeg(mSlots[p.first], mSlots[p.second], mMatchNumber, random);
  }
}

ChampionshipStore::PathStep ChampionshipMatchday::pathStep(int userGoals, int opponentGoals, bool played) const {
  ChampionshipStore::PathStep step;
  step.stage = mStage;
  step.match = mMatchNumber;
  step.userGoals = userGoals;
  step.opponentGoals = opponentGoals;
  step.opponentId = mSlots[mOpponent].mId;
  step.played = played;
  return step;
}

bool ChampionshipMatchday::commit() {
  if (!isStarted()) return false;
  // Until its result comes the match stands as given up, as the stage counts it.
  return commitWith(pathStep(0, Rules::kGivenUpGoals, false), eng::Store::Batch());
}

bool ChampionshipMatchday::commitWith(const ChampionshipStore::PathStep& step, const eng::Store::Batch& alsoStored) {
  eng::Store::Batch more;
  ChampionshipStore::writePathStep(more, mPathNumber, step);
  more.append(alsoStored);
  mStored = ChampionshipStore::commitMatchday(mStage, mMatchNumber, mSlots, more);
  return mStored;
}

bool ChampionshipMatchday::commitResult(int userGoals, int opponentGoals, const eng::Store::Batch& alsoStored) {
  if (!isStarted() || mResultDone) return false;
  // Set before the slots change or the store is asked, so realResult() is applied once per
  // start(): a second call returns false whatever the first write answered.
  mResultDone = true;
  Rules::realResult(mStage, mMatchNumber, userGoals, opponentGoals, mSlots[mUser], mSlots[mOpponent]);
  const ChampionshipStore::PathStep step = pathStep(userGoals, opponentGoals, true);
  if (mStored) {
    eng::Store::Batch more;
    ChampionshipStore::writePathStep(more, mPathNumber, step);
    more.append(alsoStored);
    // The rest of the stage is already in the store from commit(). Slots count from 1, positions
    // from 0, hence the + 1.
    return ChampionshipStore::commitResult(mStage, mUser + 1, mSlots[mUser], mOpponent + 1, mSlots[mOpponent], more);
  }
  eng::log("championship match: matchday %d of stage %d was not saved when the match started; saving it with the "
           "result",
           mMatchNumber, mStage);
  return commitWith(step, alsoStored);
}

int ChampionshipMatchday::goalTarget(int userGoals, int opponentGoals) const {
  if (!isStarted()) return Rules::kGoalTarget;
  // Uses the copies made in start() instead of mSlots, because the match can ask for its target
  // while the worker is still changing mSlots.
  return Rules::goalTarget(mStage, mMatchNumber, mUserRecord, mOpponentRecord, userGoals, opponentGoals);
}
