/*
 * Plays a championship match and stores its matchday alongside. The first layer made starts the
 * matchday: the clubs are loaded, mMatchday counts the match, and a worker thread works out the
 * other matches and stores them while play goes on. mIsReady tells the main thread when that work
 * is over and the worker can be joined. The final score is committed through the same mMatchday,
 * so the worker must be joined before that second write. When nothing can be counted the match is
 * a friendly, with no worker and no commit.
 */
#include "competition/ChampionsLeagueScreen.h"

#include <new>

#include "competition/ChampionshipRules.h"
#include "competition/ChampionshipStore.h"
#include "engine/Log.h"
#include "resources/Res.h"

using Rules = ChampionshipRules;

ChampionsLeagueScreen* ChampionsLeagueScreen::instance = nullptr;

ChampionsLeagueScreen* ChampionsLeagueScreen::create(const std::vector<eng::Vec2>& positions1,
                                                     const std::vector<eng::Vec2>& positions2, Club* myClub,
                                                     Club* opponent) {
  if (!myClub || !opponent) return nullptr;
  auto* screen = new (std::nothrow) ChampionsLeagueScreen();
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mMyClub.pushBack(myClub);
  screen->mOpponent.pushBack(opponent);
  screen->autorelease();
  // A plain pointer to the screen made last; it holds no reference, so the destructor has to clear
  // it.
  instance = screen;
  return screen;
}

ChampionsLeagueScreen::ChampionsLeagueScreen() : PlayWithComScreen(Normal), mGroups(Rules::kGroups) {
  mRecord.kind = "championship";
}

ChampionsLeagueScreen::~ChampionsLeagueScreen() {
  // The worker's function uses this object's members, so it has to end before they go.
  mWorker.join();
  // A newer screen may have taken over instance by now, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

void ChampionsLeagueScreen::joinResultsWorker() { mWorker.join(); }

// --- the match -------------------------------------------------------------------------------

void ChampionsLeagueScreen::onUpdate(float dt) {
  PlayWithComScreen::onUpdate(dt);
  // isJoinable is asked as well because a friendly raises mIsReady with no worker to join. Waiting
  // for the flag keeps the join from holding up a frame while the matchday is still being stored.
  if (mWorker.isJoinable() && mIsReady.load(std::memory_order_acquire)) mWorker.join();
}

BaseLayer* ChampionsLeagueScreen::onCreateLayer() {
  mAvatar1 = mMyClub.front()->mLogoFile;
  mAvatar2 = mOpponent.front()->mLogoFile;
  return PlayWithComScreen::onCreateLayer();
}

void ChampionsLeagueScreen::onLayerCreated() {
  // Not PlayWithComScreen's: that one is ready at once, this one when the matchday is stored.
  BasePlayScreen::onLayerCreated();
  // Should the layer be created again, the matchday must not be counted twice nor a second worker
  // started.
  if (mMatchdayStarted) return;
  mMatchdayStarted = true;
  startMatchday();
}

void ChampionsLeagueScreen::loadDataForMatch() {
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  mAllClubs.clear();
  mMyGroup.clear();
  // Each group is emptied on its own: mGroups must keep the kGroups entries made in the
  // constructor, which the loop below indexes.
  for (eng::RefVector<Club>& group : mGroups) group.clear();
  for (const ClubRecord& side : c.sides) mAllClubs.pushBack(Club::create(side));
  mMySlot = c.userIndex();
  const bool groups = c.roundTable == Rules::kGroupStage;
  const size_t size = groups ? Rules::kGroupSize : 2;
  // The slots are cut into runs of size clubs: in a knockout stage size is 2, so slots 0 and 1 go
  // to mGroups[0], slots 2 and 3 to mGroups[1]. Clubs past the last group are left out.
  for (size_t i = 0; i < mAllClubs.size() && i / size < mGroups.size(); ++i) {
    mGroups[i / size].pushBack(mAllClubs.at(i));
  }
  // With no user among the stored sides mMyGroup stays empty.
  if (mMySlot < 0) return;
  if (groups) {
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
  // Loaded before the match is counted, so the lists show the clubs as the store had them
  // beforehand.
  loadDataForMatch();
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  mCounted = mMatchday.start(c, me->mId, them->mId);
  // Outside stages 1..4 the match is played as the final is.
  mRound = mCounted ? mMatchday.stage() : (Rules::isStage(c.roundTable) ? c.roundTable : Rules::kFinal);
  const Rules::Strength strength = Rules::strengthOf(mRound);
  mLevel = strength.level;
  mScoreChance = strength.scoreChance;
  if (!mCounted) {
    // Nothing to store (no championship, or no match left in the stage): a friendly.
    mIsReady.store(true, std::memory_order_release);
    return;
  }
  mMatchCount = mMatchday.matchNumber();
  // Both clubs take their records here, before the worker goes to work on mMatchday.
  me->setRecord(mMatchday.user());
  them->setRecord(mMatchday.opponent());
  mRandom = Rand48(Rand48::newSeed());
  // Lowered before the worker starts; a flag still up would make onUpdate join at once and block
  // until the storing is done.
  mIsReady.store(false, std::memory_order_relaxed);
  mWorker.start([this]() { onCreateResultForListClub(); }, &mIsReady);
}

// Runs on the worker thread, so it keeps to mMatchday and mRandom and leaves the Club objects to
// the main thread. A failed commit is only logged, and play goes on.
void ChampionsLeagueScreen::onCreateResultForListClub() {
  mMatchday.playOtherMatches(mRandom);
  if (!mMatchday.commit()) {
    eng::log("championship match: matchday %d of stage %d could not be stored yet", mMatchday.matchNumber(),
             mMatchday.stage());
  }
}

// The comparison sets the search's chance of looking for goals: with mScoreChance 3, values 0 to 2
// of a pass and 3 does not. The search has to run between the reset and endSimmulate.
void ChampionsLeagueScreen::simmulateForLevel(int a) {
  resetVaribleForSimmulate();
  runSearch(ComputerSearch::Rules::championship(mLevel, a < mScoreChance));
  endSimmulate();
}

int ChampionsLeagueScreen::goalTarget() const {
  // From the two sides' records as the match started and this match's number: never from the
  // lists the worker fills.
  return mCounted ? mMatchday.goalTarget(mScore1, mScore2) : kGoalsToWin;
}

void ChampionsLeagueScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, !mIsSimulating, false); }

void ChampionsLeagueScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  handleBackKey(key, Text::LoseIfExit, kMatchKind);
}

void ChampionsLeagueScreen::btBackClick() { handleBackButton(Text::LoseIfExit, kMatchKind); }

void ChampionsLeagueScreen::onFinishGame() {
  // The end-of-match write comes after the matchday's: never two writers at once.
  mWorker.join();
  if (mCounted) {
    mMatchday.commitResult(mScore1, mScore2);
    // The clubs still show the provisional records from the start, so they are given the ones that
    // commitResult leaves behind.
    mMyClub.front()->setRecord(mMatchday.user());
    mOpponent.front()->setRecord(mMatchday.opponent());
  }
  finishQuickMatch([this]() { showDialogEndGame(); });
}

void ChampionsLeagueScreen::showDialogEndGame() { BaseScreen::showDialogEndGame(kMatchKind); }

void ChampionsLeagueScreen::showFinishOfFinal() {
  showDialogFinishGame(Rules::finishOfFinal(mScore1, mScore2));
}

void ChampionsLeagueScreen::onDestroy() {
  // Joined before the base class takes the screen down, so that no store write is still running by
  // then.
  mWorker.join();
  PlayWithComScreen::onDestroy();
}
