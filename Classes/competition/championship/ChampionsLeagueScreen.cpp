/*
 * Plays one championship match and ties it to the stored season. startMatchday() takes the stage
 * and the computer's strength from the store and starts the results worker, or falls back to a
 * friendly when the match does not count. The other sides' results and the user's own go through
 * mMatchday, which the worker shares with this screen. A replay takes its terms from a MatchRecord
 * instead, so mCounted and mReplayedSecondLeg decide where the goal target and first-leg goals
 * come from.
 */
#include "competition/championship/ChampionsLeagueScreen.h"

#include <new>

#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "engine/Log.h"

using Rules = ChampionshipRules;

ChampionsLeagueScreen* ChampionsLeagueScreen::instance = nullptr;

// Gives nullptr, and leaves instance as it was, if either club is missing.
ChampionsLeagueScreen* ChampionsLeagueScreen::create(const std::vector<eng::Vec2>& positions1,
                                                     const std::vector<eng::Vec2>& positions2, Club* myClub,
                                                     Club* opponent) {
  if (!myClub || !opponent) return nullptr;
  auto* screen = new (std::nothrow) ChampionsLeagueScreen();
  if (!screen) return nullptr;
  screen->setSides(positions1, positions2, myClub, opponent);
  screen->autorelease();
  instance = screen;
  return screen;
}

ChampionsLeagueScreen* ChampionsLeagueScreen::createReplay(const MatchRecord& record) {
  auto* screen = new (std::nothrow) ChampionsLeagueScreen();
  if (!screen) return nullptr;
  // Autoreleased before the record is tried, so a replay that fails needs no clean-up of its own.
  screen->autorelease();
  if (!screen->replayRecordedMatch(record)) return nullptr;
  instance = screen;
  return screen;
}

ChampionsLeagueScreen::ChampionsLeagueScreen()
    : CompetitionMatchScreen(kMatchKind, "championship"), mGroups(Rules::kGroups) {}

ChampionsLeagueScreen::~ChampionsLeagueScreen() {
  // The worker writes into mMatchday: it ends before mMatchday goes.
  joinResultsWorker();
  // A newer screen may have taken the pointer already, and must keep it.
  if (instance == this) instance = nullptr;
}

// --- the match -------------------------------------------------------------------------------

void ChampionsLeagueScreen::loadDataForMatch() {
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  mAllClubs.clear();
  mMyGroup.clear();
  for (eng::RefVector<Club>& group : mGroups) group.clear();
  for (const ClubRecord& side : c.sides) mAllClubs.pushBack(Club::create(side));
  mMySlot = c.userIndex();
  const bool groups = c.roundTable == Rules::kGroupStage;
  const size_t size = groups ? Rules::kGroupSize : 2;
  // Consecutive slots share a group; in a knockout, slots 4 and 5 both give i / 2 = 2.
  for (size_t i = 0; i < mAllClubs.size() && i / size < mGroups.size(); ++i) {
    mGroups[i / size].pushBack(mAllClubs.at(i));
  }
  if (mMySlot < 0) return;
  if (groups) {
    // The group keeps its table order, so the user is not necessarily first here, unlike in a tie.
    mMyGroup = mGroups[static_cast<size_t>(mMySlot) / size];
    return;
  }
  // The user's side first, then its partner in the tie.
  mMyGroup.pushBack(mAllClubs.at(static_cast<size_t>(mMySlot)));
  mMyGroup.pushBack(mAllClubs.at(static_cast<size_t>(Rules::tiePartner(mMySlot, static_cast<int>(mAllClubs.size())))));
}

void ChampionsLeagueScreen::startMatchday() {
  Club* me = mMyClub.front();
  Club* them = mOpponent.front();
  loadDataForMatch();
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  // Must come before the stage, the match number and the two sides are asked of mMatchday.
  mCounted = mMatchday.start(c, me->mId, them->mId);
  // Outside stages 1..4 the match is played as the final is.
  mRound = mCounted ? mMatchday.stage() : (Rules::isStage(c.roundTable) ? c.roundTable : Rules::kFinal);
  const Rules::Strength strength = Rules::strengthOf(mRound);
  mLevel = strength.level;
  mScoreChance = strength.scoreChance;
  if (!mCounted) {
    // Nothing to store (no championship, or no match left in the stage): a friendly.
    playAsFriendly();
    return;
  }
  // Started last, once the round and strength are set and mMatchday is filled.
  startResultsWorker(mMatchday.matchNumber(), mMatchday.user(), mMatchday.opponent());
}

// False reports that the commit failed, after the other matches have been played in mMatchday.
bool ChampionsLeagueScreen::onCreateResultForListClub() {
  mMatchday.playOtherMatches(mRandom);
  if (mMatchday.commit()) return true;
  eng::log("championship match: matchday %d of stage %d could not be stored yet", mMatchday.matchNumber(),
           mMatchday.stage());
  return false;
}

void ChampionsLeagueScreen::simmulateForLevel(int a) {
  resetVaribleForSimmulate();
  // The comparison is strict: with a chance of 40, a = 39 passes true and a = 40 false.
  runSearch(ComputerSearch::Rules::championship(mLevel, a < mScoreChance));
  endSimmulate();
}

int ChampionsLeagueScreen::goalTarget() const {
  // From the two sides' records as the match started and this match's number: never from the
  // lists the worker fills.
  if (mCounted) return mMatchday.goalTarget(mScore1, mScore2);
  // A replayed second leg needs the recorded first-leg goals to work out the same target; other
  // uncounted matches use the fixed one.
  if (mReplayedSecondLeg) {
    return Rules::goalTarget(mRound, Rules::kLegs, mReplayedUser, mReplayedOpponent, mScore1, mScore2);
  }
  return kGoalsToWin;
}

bool ChampionsLeagueScreen::isSecondLeg() const {
  if (!mCounted) return mReplayedSecondLeg;
  // The stage is checked too, because a group match can carry the same number without being a
  // second leg.
  return mRound >= Rules::kSixteen && mRound <= Rules::kFour && mMatchday.matchNumber() == Rules::kLegs;
}

void ChampionsLeagueScreen::recordSeasonTerms(MatchRecord& record) const {
  record.stage = mRound;
  record.scoreChance = mScoreChance;
  record.secondLeg = isSecondLeg();
  if (!record.secondLeg) return;
  // Taken from the sides as they were at the start, so this match's own goals cannot mix in.
  record.firstLeg1 = mCounted ? mMatchday.userAtStart().mGoal1 : mReplayedUser.mGoal1;
  record.firstLeg2 = mCounted ? mMatchday.opponentAtStart().mGoal1 : mReplayedOpponent.mGoal1;
}

// Reads back what recordSeasonTerms() wrote, with the level taken from the record and not from
// strengthOf(). The first-leg goals count only when secondLeg is set.
void ChampionsLeagueScreen::takeSeasonTerms(const MatchRecord& record) {
  mRound = record.stage;
  mLevel = static_cast<Level>(record.level2);
  mScoreChance = record.scoreChance;
  mReplayedSecondLeg = record.secondLeg;
  mReplayedUser.mGoal1 = record.firstLeg1;
  mReplayedOpponent.mGoal1 = record.firstLeg2;
}

bool ChampionsLeagueScreen::commitRealResult(const eng::Store::Batch& alsoStored) {
  const bool stored = mMatchday.commitResult(mScore1, mScore2, alsoStored);
  // Shown after the commit, and also when storing failed; the caller learns of that from the
  // result.
  showRecords(mMatchday.user(), mMatchday.opponent());
  return stored;
}

// True means the finish dialog is up. A knockout tie is not decided here but by Continue on
// ChampionsDirectScreen.
bool ChampionsLeagueScreen::tellEndOfCompetition() {
  if (mRound != Rules::kFinal) return false;
  showFinishOfFinal();
  return true;
}

void ChampionsLeagueScreen::showFinishOfFinal() {
  showDialogFinishGame(Rules::finishOfFinal(mScore1, mScore2));
}
