/*
 * Carries one copied slot list through the steps of a matchday. start checks the match and fills
 * mSlots, the worker's steps add the other results and save, and commitResult corrects and saves
 * again. A non-negative mUser marks a started match, and mStored decides which write the result
 * needs.
 */
#include "competition/league/LeagueMatchday.h"

#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "engine/Log.h"

// All checks come before the first assignment, so a refused start leaves the object as it was.
// With 37 matches started this is match 38; with 38 it is refused.
bool LeagueMatchday::start(const SeasonStore::League& league, int userId, int opponentId) {
  if (league.roundTable < 1) {
    eng::log("league match: no season is stored; the match is not counted");
    return false;
  }
  if (league.countMatch < 0 || league.countMatch >= LeagueRules::kMatches) {
    eng::log("league match: %d matches started already; the match is not counted", league.countMatch);
    return false;
  }
  const int user = LeagueRules::indexOfId(league.clubs, userId);
  const int opponent = LeagueRules::indexOfId(league.clubs, opponentId);
  if (user < 0 || opponent < 0 || user == opponent) {
    eng::log("league match: clubs %d and %d cannot play each other; the match is not counted", userId, opponentId);
    return false;
  }
  mSlots = league.clubs;
  mMatchNumber = league.countMatch + 1;
  mUser = user;
  mOpponent = opponent;
  mStored = false;
  mResultDone = false;
  LeagueRules::provisionalDefeat(mSlots[mUser], mSlots[mOpponent]);
  return true;
}

void LeagueMatchday::playOtherFixtures(Rand48& random) {
  if (!isStarted()) return;
  LeagueRules::playOtherFixtures(mSlots, mSlots[mUser].mId, mSlots[mOpponent].mId, random);
}

bool LeagueMatchday::commit() { return commitWith(eng::Store::Batch()); }

bool LeagueMatchday::commitWith(const eng::Store::Batch& alsoStored) {
  if (!isStarted()) return false;
  mStored = SeasonStore::commitLeagueMatchday(mMatchNumber, mSlots, alsoStored);
  return mStored;
}

bool LeagueMatchday::commitResult(bool userWon, const eng::Store::Batch& alsoStored) {
  if (!isStarted() || mResultDone) return false;
  // Set before the correction, because turning the defeat round twice would give the user 6 points
  // instead of 3.
  mResultDone = true;
  if (userWon) LeagueRules::defeatBecomesWin(mSlots[mUser], mSlots[mOpponent]);
  // The other clubs are already in the store here, so the two that played and the points are
  // enough.
  if (mStored) {
    eng::Store::Batch more;
    SeasonStore::writeLeaguePoints(more, mMatchNumber, mSlots);
    more.append(alsoStored);
    return SeasonStore::commitLeagueResult(mUser + 1, mSlots[mUser], mOpponent + 1, mSlots[mOpponent], more);
  }
  eng::log("league match: matchday %d was not saved when the match started; saving it with the result",
           mMatchNumber);
  return commitWith(alsoStored);
}
