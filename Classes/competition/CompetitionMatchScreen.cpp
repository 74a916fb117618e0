#include "competition/CompetitionMatchScreen.h"

#include "competition/SeasonNotice.h"
#include "framework/Application.h"
#include "resources/Res.h"

CompetitionMatchScreen::CompetitionMatchScreen(int matchKind, const char* recordKind)
    : PlayWithComScreen(Normal), mMatchKind(matchKind) {
  mRecorder.record().kind = recordKind;
}

CompetitionMatchScreen::~CompetitionMatchScreen() { mWorker.join(); }

void CompetitionMatchScreen::joinResultsWorker() { mWorker.join(); }

void CompetitionMatchScreen::joinFinishedWorker() {
  if (!mWorker.isJoinable() || !mIsReady.load(std::memory_order_acquire)) return;
  mWorker.join();
  SeasonNotice::tellIfNotStored(mMatchdayStored);
}

void CompetitionMatchScreen::setSides(const std::vector<eng::Vec2>& positions1,
                                      const std::vector<eng::Vec2>& positions2, Club* myClub, Club* opponent) {
  mPositions1 = positions1;
  mPositions2 = positions2;
  mMyClub.pushBack(myClub);
  mOpponent.pushBack(opponent);
}

bool CompetitionMatchScreen::replayRecordedMatch(const MatchRecord& record) {
  Club* sides[2] = {Club::create(), Club::create()};
  const std::string* pictures[2] = {&record.avatar1, &record.avatar2};
  for (int i = 0; i < 2; ++i) {
    if (!sides[i]) return false;
    sides[i]->mLogoFile = *pictures[i];
    sides[i]->mName = Res::teamName(*pictures[i]);
  }
  setSides(record.lineUp1, record.lineUp2, sides[0], sides[1]);
  if (!loadShapes()) return false;
  mReplayed = record;
  setReplaying(true);
  setMatchSeed(record.seed);
  return true;
}

void CompetitionMatchScreen::onUpdate(float dt) {
  PlayWithComScreen::onUpdate(dt);
  joinFinishedWorker();
}

BaseLayer* CompetitionMatchScreen::onCreateLayer() {
  const bool replayed = !mReplayed.kind.empty();
  mAvatar1 = replayed ? mReplayed.avatar1 : pictureShown(*mMyClub.front());
  mAvatar2 = replayed ? mReplayed.avatar2 : pictureShown(*mOpponent.front());
  return PlayWithComScreen::onCreateLayer();
}

void CompetitionMatchScreen::onLayerCreated() {
  // Not PlayWithComScreen's: that one is ready at once, this one when the matchday is stored.
  BasePlayScreen::onLayerCreated();
  if (mMatchdayStarted) return;
  mMatchdayStarted = true;
  if (mReplayed.kind.empty()) {
    startMatchday();
  } else {
    takeSeasonTerms(mReplayed);
    playAsFriendly();
  }
  // The stage's level is chosen just now, after the layer (and the record's start) was made:
  // the record takes the level the match is played at (Hard in the final), and the rest of
  // what the match took from the season, so that it can be played again without it.
  mRecorder.record().level2 = static_cast<int>(mLevel);
  recordSeasonTerms(mRecorder.record());
}

void CompetitionMatchScreen::playAsFriendly() { mIsReady.store(true, std::memory_order_release); }

void CompetitionMatchScreen::startResultsWorker(int matchNumber, const ClubRecord& user,
                                                const ClubRecord& opponent) {
  mMatchCount = matchNumber;
  showRecords(user, opponent);
  mRandom = Rand48(Rand48::newSeed());
  mIsReady.store(false, std::memory_order_relaxed);
  mWorker.start([this]() { mMatchdayStored = onCreateResultForListClub(); }, &mIsReady);
}

void CompetitionMatchScreen::showRecords(const ClubRecord& user, const ClubRecord& opponent) {
  mMyClub.front()->setRecord(user);
  mOpponent.front()->setRecord(opponent);
}

void CompetitionMatchScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, !mIsSimulating, false); }

void CompetitionMatchScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  handleBackKey(key, Text::LoseIfExit, mMatchKind);
}

void CompetitionMatchScreen::btBackClick() { handleBackButton(Text::LoseIfExit, mMatchKind); }

void CompetitionMatchScreen::onFinishGame() {
  // The end-of-match write comes after the matchday's: never two writers at once.
  mWorker.join();
  // The real result and the career's row of the match are one transaction (with the matchday
  // when the matchday could not be kept at the start); a friendly stores its row alone.
  const bool stored = storeMatchEnd([this](const eng::Store::Batch& career) {
    if (mCounted) return commitRealResult(career);
    return career.empty() || eng::Store::getInstance()->commit(career);
  });
  if (mCounted) SeasonNotice::tellIfNotStored(stored);
  finishQuickMatch([this]() { showDialogEndGame(); });
}

void CompetitionMatchScreen::showDialogEndGame() { BaseScreen::showDialogEndGame(mMatchKind); }

void CompetitionMatchScreen::continueAfterResult() {
  // A match played again came from no line-up and ends no competition.
  if (!mReplayed.kind.empty()) {
    PlayWithComScreen::continueAfterResult();
    return;
  }
  app::Application* manager = app::Application::getInstance();
  const bool lineUpStays = tellEndOfCompetition();
  // This screen may be gone after the first finish: only the manager from here on.
  manager->finishCurrentScreen();
  if (!lineUpStays) manager->finishCurrentScreen();
}

void CompetitionMatchScreen::onDestroy() {
  mWorker.join();
  PlayWithComScreen::onDestroy();
}
