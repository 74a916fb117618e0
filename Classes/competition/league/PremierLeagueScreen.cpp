/*
 * Runs one league match and ties it to the stored matchday. startMatchday prepares mMatchday on
 * the main thread and then starts a worker, which draws the other fixtures and commits them; from
 * there the main thread must join the worker before using mMatchday again. The played result is
 * committed at the end, and the last match leads to the season's verdict.
 */
#include "competition/league/PremierLeagueScreen.h"

#include <new>

#include "competition/league/LeagueRules.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "framework/Application.h"
#include "resources/Res.h"

PremierLeagueScreen* PremierLeagueScreen::instance = nullptr;

PremierLeagueScreen* PremierLeagueScreen::create(const std::vector<eng::Vec2>& positions1,
                                                 const std::vector<eng::Vec2>& positions2, Club* myClub,
                                                 Club* opponent) {
  if (!myClub || !opponent) return nullptr;
  auto* screen = new (std::nothrow) PremierLeagueScreen();
  if (!screen) return nullptr;
  screen->setSides(positions1, positions2, myClub, opponent);
  screen->autorelease();
  instance = screen;
  return screen;
}

PremierLeagueScreen* PremierLeagueScreen::createReplay(const MatchRecord& record) {
  auto* screen = new (std::nothrow) PremierLeagueScreen();
  if (!screen) return nullptr;
  screen->autorelease();
  // The screen is already autoreleased here, so a refused record needs no delete and leaves
  // instance as it was.
  if (!screen->replayRecordedMatch(record)) return nullptr;
  instance = screen;
  return screen;
}

PremierLeagueScreen::PremierLeagueScreen() : CompetitionMatchScreen(kMatchKind, "league") {}

PremierLeagueScreen::~PremierLeagueScreen() {
  // The worker writes into mMatchday: it ends before mMatchday goes.
  joinResultsWorker();
  // A newer match may have taken the pointer already, and it must survive the end of this one.
  if (instance == this) instance = nullptr;
}

// --- the match -------------------------------------------------------------------------------

void PremierLeagueScreen::loadDataForMatch() {
  mLeague.clear();
  for (const ClubRecord& club :
       SeasonStore::readSlots(SeasonStore::kLeagueSlots, LeagueRules::kClubs, SeasonStore::kStandingsFields)) {
    mLeague.pushBack(Club::create(club));
  }
}

void PremierLeagueScreen::startMatchday() {
  Club* me = mMyClub.front();
  Club* them = mOpponent.front();
  mLevel = Normal;
  mScoreChance = LeagueRules::scoreChanceAgainst(them->mLogoFile);
  loadDataForMatch();
  SeasonStore::League league = SeasonStore::readLeague();
  mCounted = mMatchday.start(league, me->mId, them->mId);
  if (!mCounted) {
    // Nothing to store (no season, or none of it left): the match is a friendly.
    playAsFriendly();
    return;
  }
  // Started last: mMatchday must be complete before the worker takes it over, and the three
  // numbers are read while it is still this thread's.
  startResultsWorker(mMatchday.matchNumber(), mMatchday.user(), mMatchday.opponent());
}

bool PremierLeagueScreen::onCreateResultForListClub() {
  mMatchday.playOtherFixtures(mRandom);
  if (mMatchday.commit()) return true;
  eng::log("league match: matchday %d could not be stored yet", mMatchday.matchNumber());
  return false;
}

void PremierLeagueScreen::simmulateForLevel(int a) {
  resetVaribleForSimmulate();
  // With mScoreChance at 3, values 0, 1 and 2 of a look for goals and 3 upward do not.
  runSearch(ComputerSearch::Rules::league(a < mScoreChance));
  endSimmulate();
}

bool PremierLeagueScreen::commitRealResult(const eng::Store::Batch& alsoStored) {
  // Only a higher score for side 1 counts as won: 2-1 passes true, 1-1 and 0-1 pass false.
  const bool stored = mMatchday.commitResult(mScore1 > mScore2, alsoStored);
  showRecords(mMatchday.user(), mMatchday.opponent());
  return stored;
}

std::string PremierLeagueScreen::pictureShown(const ClubRecord& club) const { return LeagueRules::pictureShown(club); }

void PremierLeagueScreen::recordSeasonTerms(MatchRecord& record) const { record.scoreChance = mScoreChance; }

void PremierLeagueScreen::takeSeasonTerms(const MatchRecord& record) {
  mLevel = static_cast<Level>(record.level2);
  mScoreChance = record.scoreChance;
}

bool PremierLeagueScreen::tellEndOfCompetition() {
  if (mMatchCount < LeagueRules::kMatches) return false;
  checkEndGame();
  return true;
}

void PremierLeagueScreen::checkEndGame() {
  // The worker may still be writing the season, so the standings are read only after it has ended.
  joinResultsWorker();
  const SeasonStore::League league = SeasonStore::readLeague();
  if (LeagueRules::isChampion(league.clubs, league.myId)) {
    showDialogFinishGame(kFinishKindChampion);
  } else {
    showDialogNotify(Res::getString(Text::GoodBye));
  }
}
