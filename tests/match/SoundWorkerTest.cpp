// The match's sound worker: what each request plays, commentary cutting, the random pick
// among three, and a clean end even with a request still waiting.
// Labels: threaded
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Random.h"
#include "match/MatchFixture.h"

namespace {

/// Aborts the test program if a step does not finish in time (a join that never returns).
class Watchdog {
 public:
  // The thread sleeps until mDone is set or the time runs out. The predicate is checked before the
  // first wait and after each wake-up, so neither a very early finish nor a spurious wake-up is
  // taken for a timeout.
  Watchdog(const char* what, int seconds) : mThread([this, what, seconds]() {
    std::unique_lock<std::mutex> lock(mMutex);
    if (!mCondition.wait_for(lock, std::chrono::seconds(seconds), [this]() { return mDone; })) {
      std::fprintf(stderr, "watchdog: %s did not finish in %d s\n", what, seconds);
      // The watched step blocks the test's own thread, so no failed expectation could end it;
      // aborting stops the whole program, after the message has named the step.
      std::abort();
    }
  }) {}
  ~Watchdog() {
    {
      // The flag changes under the mutex, so the change cannot fall between the thread's check of
      // mDone and its going to sleep, where the notification would be lost. The inner block frees
      // the mutex before notify_all.
      std::lock_guard<std::mutex> lock(mMutex);
      mDone = true;
    }
    mCondition.notify_all();
    // Joined before the members go, since the thread uses the mutex, the condition and the flag
    // until it returns.
    mThread.join();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mCondition;
  bool mDone = false;
  // Declared last because members are built in this order: the thread starts in the constructor
  // and at once uses the three members above.
  std::thread mThread;
};

struct SoundCase {
  GameSound request;
  std::set<std::string> assets;  // one of these, empty: nothing plays
  bool loop;
};

class SoundWorkerTest : public MatchFixture {
 protected:
  /// Posts a request and returns the play lines it caused.
  std::vector<std::string> playsOf(GameSound request) {
    // Waiting first lets an earlier request finish writing its lines before the log is cleared;
    // the wait after the post makes sure this request's own lines are there to read.
    waitForWorker();
    clearLog();
    mMatch->playSound(request);
    waitForWorker();
    return linesWith("audio play");
  }
  // Reads the number after the last "id=", so a line ending in "id=12" gives 12; a line without
  // one gives -1.
  static int idOf(const std::string& playLine) {
    size_t at = playLine.rfind("id=");
    return at == std::string::npos ? -1 : std::atoi(playLine.c_str() + at + 3);
  }
};

TEST_F(SoundWorkerTest, EachRequestPlaysItsSound) {
  // Chosen before the match starts; the English table leaves several of the requests below silent.
  Res::initRes(0);  // the commentary rows exist only in the Vietnamese table
  startMatch();
  const SoundCase cases[] = {
      {SOUND_MUSIC, {"sound/bg_music.mp3"}, true},
      {SOUND_WHISTLE, {"sound/whistle.mp3"}, false},
      {SOUND_GOAL, {"sound/in_goal.mp3"}, false},
      {SOUND_DANGER, {"sound/danger.mp3"}, false},
      {SOUND_SHOT, {"sound/shot_ball.mp3"}, false},
      {static_cast<GameSound>(5), {}, false},
      {SOUND_TOUCH, {"sound/touch.mp3"}, false},
      {SOUND_START, {"sound/start_match.mp3"}, false},
      {SOUND_CROWD, {"sound/not_succes.mp3", "sound/shot_many.mp3", "sound/mentality.mp3"}, false},
      {SOUND_BOO, {"sound/boo.mp3"}, false},
      {SOUND_NEAR_MISS, {"sound/not_goal.mp3", "sound/shot_sleazy2.mp3", "sound/shot_sleazy3.mp3"}, false},
      {SOUND_FOUL, {"sound/foul.mp3"}, false},
      {SOUND_OWN_AREA, {"sound/swith_false.mp3"}, false},
      {SOUND_THREAT, {"sound/danger 2.mp3", "sound/not_goal.mp3", "sound/shot_sleazy3.mp3"}, false},
      {SOUND_NONE, {}, false},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "request " << static_cast<int>(c.request));
    const auto plays = playsOf(c.request);
    if (c.assets.empty()) {
      EXPECT_TRUE(plays.empty()) << "nothing should play, got " << (plays.empty() ? "" : plays[0]);
      continue;
    }
    // An ASSERT, because plays[0] is read next and would be out of range if nothing had played.
    ASSERT_EQ(1u, plays.size());
    bool known = false;
    // The quotes are part of the search, so the whole path must match and not just a piece of a
    // longer one.
    for (const std::string& asset : c.assets) known = known || plays[0].find("\"" + asset + "\"") != std::string::npos;
    EXPECT_TRUE(known) << plays[0];
    EXPECT_NE(std::string::npos, plays[0].find(c.loop ? "loop=1" : "loop=0")) << plays[0];
    EXPECT_NE(std::string::npos, plays[0].find("volume=1.00")) << plays[0];
  }
}

TEST_F(SoundWorkerTest, EnglishCommentaryIsSilentButTheGoalSoundIsNot) {
  startMatch();
  for (GameSound silent : {SOUND_START, SOUND_CROWD, SOUND_NEAR_MISS, SOUND_OWN_AREA, SOUND_THREAT, SOUND_DANGER}) {
    EXPECT_TRUE(playsOf(silent).empty()) << "request " << static_cast<int>(silent);
  }
  // The goal request still sounds in English but from another asset, goal1 in place of the in_goal
  // heard with the Vietnamese table.
  const auto goal = playsOf(SOUND_GOAL);
  ASSERT_EQ(1u, goal.size());
  EXPECT_NE(std::string::npos, goal[0].find("sound/goal1.mp3"));
}

TEST_F(SoundWorkerTest, CommentaryIsCutByTheNextCommentaryOnly) {
  Res::initRes(0);
  startMatch();
  const auto threat = playsOf(SOUND_THREAT);
  ASSERT_EQ(1u, threat.size());
  // Kept so that the stop line further down can be tied to this very sound and not to some other
  // one.
  const int threatId = idOf(threat[0]);

  waitForWorker();
  clearLog();
  mMatch->playSound(SOUND_BOO);
  // Each request is waited for before the next is posted, so both have been served by the time the
  // stops are counted.
  waitForWorker();
  mMatch->playSound(SOUND_TOUCH);
  waitForWorker();
  EXPECT_EQ(0, countLog("audio stop")) << "boo and touch do not cut the commentary";

  clearLog();
  mMatch->playSound(SOUND_GOAL);
  waitForWorker();
  const auto lines = logLines();
  // Exactly two lines, a stop and then a play: the old commentary must end before the new one
  // begins, or the two would overlap.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("audio stop id=" + std::to_string(threatId), lines[0]) << "the threat is stopped first";
  EXPECT_NE(std::string::npos, lines[1].find("sound/in_goal.mp3")) << lines[1];
}

TEST_F(SoundWorkerTest, TheRandomPickReachesAllThreeAlternatives) {
  Res::initRes(0);
  // A fixed seed makes the picks the same on each run. With even odds, 40 picks would miss one of
  // the three sounds about 3 times in 10 million.
  eng::Random::seed(2024);
  startMatch();
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    const auto plays = playsOf(SOUND_CROWD);
    ASSERT_EQ(1u, plays.size());
    // Keeps the part of the line before " loop", so details that follow it cannot make one asset
    // count as two.
    heard.insert(plays[0].substr(0, plays[0].find(" loop")));
  }
  EXPECT_EQ(3u, heard.size()) << "40 crowd requests should hear all three";
}

TEST_F(SoundWorkerTest, TheWorkerEndsWithTheLayerEvenWithARequestWaiting) {
  startMatch();
  // A request in the slot that the worker has not been woken for.
  MatchProbe::putRequestUnwoken(mMatch, SOUND_WHISTLE);
  {
    // The inner block limits the watchdog to the teardown: if the worker's join hangs, the program
    // aborts after 20 seconds, and otherwise the watchdog is gone before the checks below.
    Watchdog watchdog("leaving the match", 20);
    application()->finishCurrentScreen();
    runFrames(20);  // the slide out, then onDestroyLayer and onDestroy
  }
  EXPECT_FALSE(mMatch->hasSoundWorker()) << "the worker was joined";
  EXPECT_FALSE(mMatch->soundWorker().isRunning());
  // Counted before the first pause, so a late start of the waiting whistle is caught as well as
  // the goal posted afterwards. Fixed pauses stand in for waitForWorker, since there is no worker
  // left to wait for.
  const int before = countLog("audio play");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  mMatch->playSound(SOUND_GOAL);  // nobody listens any more
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(before, countLog("audio play")) << "no sound starts after the teardown";
}

TEST_F(SoundWorkerTest, EachWorkerServesItsOwnScreen) {
  startMatch();
  // A second match screen made (as a selection screen would) but never shown takes `intance`.
  PlayWithPlayerScreen* other = PlayWithPlayerScreen::create(scenario::kLineUp1, scenario::kLineUp2,
                                                             scenario::kAvatar1, scenario::kAvatar2);
  other->retain();
  // The precondition of the test: the global now points at the other screen, so a worker that
  // reached its screen through it would record the goal in the wrong list.
  ASSERT_EQ(other, BasePlayScreen::getIntance());
  mMatch->playSound(SOUND_GOAL);
  waitForWorker();
  EXPECT_EQ(1u, mMatch->soundWorker().commentaryIds().size()) << "the goal is in the playing screen's list";
  EXPECT_TRUE(other->soundWorker().commentaryIds().empty());
  other->release();
}

}  // namespace
