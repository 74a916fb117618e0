// The sound worker on its own, without a match screen: the one request slot, serving at the end
// of a frame, the end of the thread, and the match's own sounds stopped.
// Labels: threaded
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/GameTestFixture.h"
#include "match/MatchSoundWorker.h"

namespace {

class SoundWorkerAloneTest : public GameTestFixture {
 protected:
  void TearDown() override {
    mWorker.stop();
    GameTestFixture::TearDown();
  }
  /// Waits (real time, at most 2 s) until the worker has nothing pending and plays nothing.
  bool waitIdle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      if (mWorker.isIdle()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::vector<std::string> plays() {
    std::vector<std::string> out;
    for (const std::string& line : logLines()) {
      if (line.find("audio play") != std::string::npos) out.push_back(line);
    }
    return out;
  }
  static int idOf(const std::string& playLine) {
    const size_t at = playLine.rfind("id=");
    return at == std::string::npos ? -1 : std::atoi(playLine.c_str() + at + 3);
  }

  MatchSoundWorker mWorker;
};

TEST_F(SoundWorkerAloneTest, InTheWindowARequestWakesTheWorkerAtOnce) {
  mWorker.start(false);
  ASSERT_TRUE(waitIdle());
  clearLog();
  mWorker.post(SOUND_WHISTLE, 0);
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(1u, plays().size());
  EXPECT_NE(std::string::npos, plays()[0].find("sound/whistle.mp3")) << plays()[0];
}

TEST_F(SoundWorkerAloneTest, ServedAtTheFrameEndOnlyTheFramesLastRequestPlays) {
  mWorker.start(true);
  ASSERT_TRUE(waitIdle());
  clearLog();
  mWorker.post(SOUND_WHISTLE, 0);
  mWorker.post(SOUND_BOO, 0);  // the same frame: it replaces the whistle
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(plays().empty()) << "nothing plays before the frame's end";
  mWorker.serve();  // returns once the worker has played it
  const auto heard = plays();
  ASSERT_EQ(1u, heard.size());
  EXPECT_NE(std::string::npos, heard[0].find("sound/boo.mp3")) << heard[0];
  mWorker.serve();
  EXPECT_EQ(1u, plays().size()) << "a request is served once";
}

TEST_F(SoundWorkerAloneTest, AfterStopNothingPlaysAndTheThreadIsJoined) {
  mWorker.start(true);
  mWorker.post(SOUND_WHISTLE, 0);  // pending when the worker is told to stop
  mWorker.stop();
  EXPECT_FALSE(mWorker.isStarted());
  EXPECT_FALSE(mWorker.isRunning());
  clearLog();
  mWorker.post(SOUND_GOAL, 0);
  mWorker.serve();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(plays().empty());
  mWorker.stop();  // a second stop is harmless
}

TEST_F(SoundWorkerAloneTest, StopSoundsStopsTheMusicTheCommentaryAndTheOneShots) {
  Res::initRes(0);  // the commentary rows exist only in the Vietnamese table
  mWorker.play(SOUND_MUSIC, 0);
  mWorker.play(SOUND_THREAT, 0);
  mWorker.play(SOUND_WHISTLE, 0);
  const auto started = plays();
  ASSERT_EQ(3u, started.size());
  ASSERT_EQ(1u, mWorker.commentaryIds().size());
  clearLog();
  mWorker.stopSounds();
  std::vector<std::string> expected;
  for (const std::string& line : started) expected.push_back("audio stop id=" + std::to_string(idOf(line)));
  EXPECT_EQ(expected, logLines()) << "the music, the commentary, then the one-shots";
  EXPECT_TRUE(mWorker.commentaryIds().empty());
}

}  // namespace
