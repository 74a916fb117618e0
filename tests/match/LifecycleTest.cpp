// The match screen's life: the start sequence, the back key and button, dialogs over the
// kick-off, leaving the match, and a stalled or minimised window in the middle of a move.
// Labels: threaded
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "framework/DialogPauseGame.h"
#include "match/MatchFixture.h"
#include "match/MatchProbe.h"

namespace {

// Adds to the shared match fixture a typed look at the dialog on top, so that a test can read its
// fields or press its buttons directly.
class LifecycleTest : public MatchFixture {
 protected:
  // Returns null both when no dialog is open and when the top one is of another type, so a single
  // non-null assertion in the caller covers both.
  DialogPauseGame* openPauseDialog() {
    // The list must be checked first, because back() on an empty vector is undefined.
    if (application()->mDialogs.empty()) return nullptr;
    return dynamic_cast<DialogPauseGame*>(application()->mDialogs.back());
  }
};

TEST_F(LifecycleTest, ReadyBannerThenKickOffWithTheWhistle) {
  pushMatch();
  runFrames(kArrivalFrames);
  EXPECT_TRUE(probe(mMatch).mEffectReady->isVisible());
  EXPECT_TRUE(mMatch->isReady());
  EXPECT_EQ(0, mMatch->state());
  EXPECT_NE(nullptr, application()->getChildByTag(ApplicationManager::kDimCoverTag)) << "the dim cover is up";
  // The sound is waited for rather than checked at once, since a worker thread starts it and its
  // log line may come later than the frames just run.
  EXPECT_TRUE(waitForLog("sound/bg_music.mp3"));
  EXPECT_FALSE(controlsOn()) << "no touches during the ready banner";

  runFrames(kKickOffFrames);
  EXPECT_EQ(1, mMatch->state());
  EXPECT_FALSE(probe(mMatch).mEffectReady->isVisible());
  EXPECT_EQ(nullptr, application()->getChildByTag(ApplicationManager::kDimCoverTag));
  EXPECT_TRUE(controlsOn());
  // Discs 0 to 4 are side 1's, which kicks off, so their markers show while 5 to 9 stay hidden.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(i <= 4, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
  eng::Vec2 disc0 = bodyAt(probe(mMatch).mPlayerBodies[0]);
  // bodyAt gives points, and 32 points make a metre: disc 0 stands at x = 170, and 170 / 32 =
  // 5.3125.
  EXPECT_NEAR(5.3125f, disc0.x / 32, 1e-5);
  EXPECT_NEAR(10.0f, disc0.y / 32, 1e-5);
}

TEST_F(LifecycleTest, TheLayerArrivingTwiceStartsTheMatchOnce) {
  pushMatch();
  runFrames(kArrivalFrames);
  ASSERT_TRUE(mMatch->isReady());
  const size_t timers = mMatch->matchClock().timersRunning();
  // With no timers running, the comparison after the second call would hold without proving
  // anything.
  ASSERT_GT(timers, 0u) << "the ready banner and the kick-off wait on the match's clock";
  mMatch->onLayerCreated();
  EXPECT_EQ(timers, mMatch->matchClock().timersRunning()) << "no second ready banner or kick-off";
  runFrames(kKickOffFrames);
  // The worker must finish before its log lines are counted, or a second start of the music could
  // come too late to be seen.
  waitForWorker();
  EXPECT_EQ(1u, linesWith("bg_music.mp3").size()) << "one crowd background, one worker";
}

TEST_F(LifecycleTest, BackKeyDuringTheReadyBannerDoesNothingAndAfterwardsAsksToGiveUp) {
  pushMatch();
  runFrames(kArrivalFrames + 30);
  backKey();
  EXPECT_TRUE(application()->mDialogs.empty()) << "the key is off until the kick-off";
  runFrames(kKickOffFrames);
  backKey();
  DialogPauseGame* dialog = openPauseDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("Play again?", dialog->mMessage);
  EXPECT_EQ(2, dialog->mKind);
  backKey();
  EXPECT_EQ(1u, application()->mDialogs.size()) << "no second dialog over the first";
}

TEST_F(LifecycleTest, BackButtonBeforeTheScreenIsReadyDoesNothingNotEvenTheClick) {
  pushMatch();
  runFrames(5);
  ASSERT_FALSE(mMatch->isReady());
  // Clears the log so that the count below covers nothing but this click.
  clearLog();
  mMatch->btBackClick();
  EXPECT_TRUE(application()->mDialogs.empty());
  EXPECT_EQ(0, countLog("touch.mp3"));
}

TEST_F(LifecycleTest, ADialogOpenedDuringTheBannerKeepsTheControlsUntilItCloses) {
  pushMatch();
  runFrames(kArrivalFrames + 30);
  clearLog();
  tap(50, 670);  // the back button answers during the banner
  EXPECT_EQ(1, countLog("audio play \"sound/touch.mp3\""));
  DialogPauseGame* dialog = openPauseDialog();
  ASSERT_NE(nullptr, dialog);

  runFrames(kKickOffFrames);
  EXPECT_EQ(1, mMatch->state()) << "the kick-off came";
  EXPECT_FALSE(controlsOn()) << "the kick-off must not give the controls back under the dialog";
  // A press on one of side 1's own discs would select it if touches got through; -1 means that
  // none is selected.
  down(scenario::startOf(0));
  EXPECT_EQ(-1, probe(mMatch).mSelectedIndex);
  up(scenario::startOf(0));

  runFrames(40);  // the dialog's pop-in
  dialog->btNoClick();
  runFrames(1);
  EXPECT_TRUE(application()->mDialogs.empty());
  EXPECT_TRUE(controlsOn()) << "closing the last dialog gives the controls back";
}

// Here the dialog closes while the banner still runs, the reverse order of the test before: both
// the kick-off and the last dialog's closing must have happened before touches work.
TEST_F(LifecycleTest, AClosedDialogDoesNotOpenThePitchBeforeTheKickOff) {
  pushMatch();
  runFrames(kArrivalFrames + 10);
  tap(50, 670);
  DialogPauseGame* dialog = openPauseDialog();
  ASSERT_NE(nullptr, dialog);
  runFrames(40);
  dialog->btNoClick();
  runFrames(1);
  EXPECT_FALSE(controlsOn()) << "touches wait for the kick-off even after the dialog";
  runFrames(kKickOffFrames);
  EXPECT_TRUE(controlsOn());
}

TEST_F(LifecycleTest, LeavingStopsOnlyTheMatchsOwnSounds) {
  startMatch();
  waitForWorker();
  const auto music = linesWith("bg_music.mp3");
  ASSERT_EQ(1u, music.size());
  // Takes everything after the last "id=", three characters long, so this relies on the id ending
  // the log line.
  const std::string musicId = music[0].substr(music[0].rfind("id=") + 3);
  // The end-of-match dialog starts the menu music before the match leaves.
  const int menuId = eng::Audio::play("sound/menu_sound.mp3", true, 1.0f);
  // Zero marks the menu music as playing; the check at the end shows that leaving the match keeps
  // this mark.
  application()->mMenuMusicState = 0;
  clearLog();
  application()->finishCurrentScreen();
  runFrames(20);
  EXPECT_EQ(1, countLog("audio stop id=" + musicId)) << "the crowd background stops";
  EXPECT_EQ(0, countLog("audio stop id=" + std::to_string(menuId) + "")) << "the menu music plays on";
  EXPECT_EQ(0, countLog("audio stopAll"));
  EXPECT_TRUE(eng::Audio::isPlaying(menuId));
  EXPECT_EQ(0, application()->mMenuMusicState) << "the menu music is still marked as playing";
}

TEST_F(LifecycleTest, InstanceIsClearedOnlyByTheScreenItNames) {
  startMatch();
  PlayWithPlayerScreen* next = PlayWithPlayerScreen::create(scenario::kLineUp1, scenario::kLineUp2,
                                                            scenario::kAvatar1, scenario::kAvatar2);
  // No screen stack holds this match, so the test keeps its own reference until the check is done.
  next->retain();
  application()->finishCurrentScreen();
  runFrames(20);
  EXPECT_EQ(next, BasePlayScreen::getIntance()) << "the old match must not clear the new one";
  next->release();

  // The fixture is rebuilt by hand for the second half, where no newer match exists and leaving
  // must clear the instance.
  TearDown();
  SetUp();
  startMatch();
  application()->finishCurrentScreen();
  runFrames(20);
  EXPECT_EQ(nullptr, BasePlayScreen::getIntance());
}

TEST_F(LifecycleTest, TheWorldIsNotSteppedAfterTheTeardown) {
  startMatch();
  flick(scenario::kKeeperDrive);
  runFrames(6);
  application()->finishCurrentScreen();
  // Read before any frame runs after the leave, so any later step would show as a changed x. The
  // body belongs to the world, so it is not read again once the world is gone.
  const b2Vec2 ball = probe(mMatch).mBallBody->GetPosition();
  runFrames(10);  // the layer slides out with the ball still rolling
  EXPECT_EQ(ball.x, probe(mMatch).mBallBody->GetPosition().x) << "stepped while leaving";
  runFrames(10);
  EXPECT_EQ(nullptr, mMatch->world());
  mMatch->onUpdate(1.0f / 30);  // a late tick finds nothing to step (its sprites are gone)
}

TEST_F(LifecycleTest, MinimisingMidMoveFreezesTheMoveAndItEndsOnTime) {
  startMatch();
  flick(scenario::kKeeperDrive);
  runFrames(30);
  eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
  director()->enterBackground();
  runFrames(300);
  EXPECT_EQ(ball.x, bodyAt(probe(mMatch).mBallBody).x) << "nothing moves while minimised";
  EXPECT_FALSE(controlsOn()) << "the move is not over";
  director()->enterForeground();
  // The 300 minimised frames do not count: 30 ran before them and 149 run here, which makes 179,
  // one short of the move's 180. The single frame below is the one that ends it.
  runFrames(kMoveFrames - 30 - 1);
  EXPECT_FALSE(controlsOn());
  runFrames(1);
  EXPECT_TRUE(controlsOn()) << "the move ends 180 running frames after the launch";
}

TEST_F(LifecycleTest, AStalledFrameDoesNotLetTheBallThroughTheBoards) {
  startMatch();
  probe(mMatch).mIsKickOff = false;
  // At 60 m/s a quarter of a second covers 15 m, or 480 points, so one unchecked leap from x =
  // 1000 would land at 1480, far beyond the limit of 1070 tested below.
  placeBall(eng::Vec2(1000, 560), b2Vec2(60, 0));  // fast, towards the right board above the goal
  mMatch->onUpdate(0.25f);  // the longest frame the engine lets through
  eng::Vec2 ball = bodyAt(probe(mMatch).mBallBody);
  EXPECT_LT(ball.x, 1070) << "the ball left the pitch through the board";
  EXPECT_GT(ball.y, 30);
  EXPECT_LT(ball.y, 610);
}

}  // namespace
