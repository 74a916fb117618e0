/*
 * Plays one league match and keeps the stored season in step with it. When the first layer is
 * made, the match is counted in mMatchday and a worker thread adds the other fixtures and commits
 * them; onUpdate joins that worker once mIsReady is up. onFinishGame then commits the real result
 * through the same mMatchday. While the worker runs mMatchday is its own, so the main thread joins
 * it before touching the matchday or the store again. With no season left to count, the match is a
 * friendly and nothing is stored.
 */
#include "competition/PremierLeagueScreen.h"

#include <new>

#include "competition/LeagueRules.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "framework/Application.h"
#include "resources/Res.h"

PremierLeagueScreen* PremierLeagueScreen::instance = nullptr;

PremierLeagueScreen* PremierLeagueScreen::create(const std::vector<eng::Vec2>& positions1,
                                                 const std::vector<eng::Vec2>& positions2, Club* myClub,
                                                 Club* opponent) {
  // Both clubs are required: later steps take front() of each list without asking whether it is
  // empty.
  if (!myClub || !opponent) return nullptr;
  auto* screen = new (std::nothrow) PremierLeagueScreen();
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mMyClub.pushBack(myClub);
  screen->mOpponent.pushBack(opponent);
  screen->autorelease();
  instance = screen;
  return screen;
}

PremierLeagueScreen::PremierLeagueScreen() : PlayWithComScreen(Normal) { mRecord.kind = "league"; }

PremierLeagueScreen::~PremierLeagueScreen() {
  // The join comes first, since the worker still uses mMatchday and mRandom.
  mWorker.join();
  if (instance == this) instance = nullptr;
}

void PremierLeagueScreen::joinResultsWorker() { mWorker.join(); }

// --- the match -------------------------------------------------------------------------------

void PremierLeagueScreen::onUpdate(float dt) {
  PlayWithComScreen::onUpdate(dt);
  // The acquire load makes what the worker wrote before raising the flag visible here; a friendly
  // has the flag up but no worker, hence the first test.
  if (mWorker.isJoinable() && mIsReady.load(std::memory_order_acquire)) mWorker.join();
}

BaseLayer* PremierLeagueScreen::onCreateLayer() {
  mAvatar1 = mMyClub.front()->mLogoFile;
  mAvatar2 = mOpponent.front()->mLogoFile;
  return PlayWithComScreen::onCreateLayer();
}

void PremierLeagueScreen::onLayerCreated() {
  // Not PlayWithComScreen's: that one is ready at once, this one when the matchday is stored.
  BasePlayScreen::onLayerCreated();
  // Only the first layer starts the matchday; another pass would count the match a second time.
  if (mMatchdayStarted) return;
  mMatchdayStarted = true;
  startMatchday();
}

void PremierLeagueScreen::loadDataForMatch() {
  // Emptied first, so that a repeated load does not add the clubs twice.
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
  // The level is the same for every opponent; the chance, looked up from the opponent's picture
  // path, is what makes one harder than another.
  mScoreChance = LeagueRules::scoreChanceAgainst(them->mLogoFile);
  loadDataForMatch();
  SeasonStore::League league = SeasonStore::readLeague();
  mCounted = mMatchday.start(league, me->mId, them->mId);
  if (!mCounted) {
    // Nothing to store (no season, or none of it left): the match is a friendly.
    mIsReady.store(true, std::memory_order_release);
    return;
  }
  mMatchCount = mMatchday.matchNumber();
  // The records are copied to the clubs while the main thread still has mMatchday to itself; after
  // mWorker.start it must wait for a join.
  me->setRecord(mMatchday.user());
  them->setRecord(mMatchday.opponent());
  mRandom = Rand48(Rand48::newSeed());
  mIsReady.store(false, std::memory_order_relaxed);
  mWorker.start([this]() { onCreateResultForListClub(); }, &mIsReady);
}

// The other fixtures must be played before commit, so that they are stored in the same transaction
// as the user's match.
void PremierLeagueScreen::onCreateResultForListClub() {
  mMatchday.playOtherFixtures(mRandom);
  if (!mMatchday.commit()) eng::log("league match: matchday %d could not be stored yet", mMatchday.matchNumber());
}

void PremierLeagueScreen::simmulateForLevel(int a) {
  resetVaribleForSimmulate();
  // With mScoreChance at 2, a turn with a at 0 or 1 looks for goals and one with a at 2 or more
  // does not.
  runSearch(ComputerSearch::Rules::league(a < mScoreChance));
  endSimmulate();
}

void PremierLeagueScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, !mIsSimulating, false); }

void PremierLeagueScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  handleBackKey(key, Text::LoseIfExit, kMatchKind);
}

void PremierLeagueScreen::btBackClick() { handleBackButton(Text::LoseIfExit, kMatchKind); }

void PremierLeagueScreen::onFinishGame() {
  // The end-of-match write comes after the matchday's: never two writers at once.
  mWorker.join();
  if (mCounted) {
    // Only a win or no win is passed on: 4 - 2 gives true, 2 - 4 gives false, and the goals
    // themselves are not handed over.
    mMatchday.commitResult(mScore1 > mScore2);
    mMyClub.front()->setRecord(mMatchday.user());
    mOpponent.front()->setRecord(mMatchday.opponent());
  }
  finishQuickMatch([this]() { showDialogEndGame(); });
}

void PremierLeagueScreen::showDialogEndGame() { BaseScreen::showDialogEndGame(kMatchKind); }

void PremierLeagueScreen::checkEndGame() {
  // Joined before reading, so that the standings include what the worker stored. They come from
  // the store and not from mLeague, which was loaded before this match was counted.
  mWorker.join();
  const SeasonStore::League league = SeasonStore::readLeague();
  if (LeagueRules::isChampion(league.clubs, league.myId)) {
    showDialogFinishGame(kFinishKindChampion);
  } else {
    showDialogNotify(Res::getString(Text::GoodBye));
  }
}

void PremierLeagueScreen::onDestroy() {
  // The worker has to be done before the base class takes the screen down.
  mWorker.join();
  PlayWithComScreen::onDestroy();
}
