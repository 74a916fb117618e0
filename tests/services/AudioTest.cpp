// The audio player in headless mode: ids, the one-line-per-call log, and thread safety.
// Labels: threaded
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include "engine/Audio.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

namespace {

// Plays sounds through the static eng::Audio calls with the player in headless mode, then checks
// the returned ids, the playing state and the captured log text. The player, the assets folder and
// the missing-asset reports outlive a single test, so setup prepares the folder and the reports
// before it starts the player, and teardown stops the player before it resets the folder. Each
// test makes its own LogCapture after setup, which keeps startup output out of the comparison.
// playLine builds the expected text, and the thread test reuses it in reverse to recognise lines
// whose order it cannot predict.
class HeadlessAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless mode only checks that the file is there, so the bytes need not decode.
    mAssets.write("sound/whistle.mp3", "not really audio");
    mAssets.write("sound/bg_music.mp3", "not really audio");
    mAssets.write("sound/danger 2.mp3", "not really audio");
    eng::Files::setAssetsFolder(mAssets.path());
    eng::Files::clearMissingAssetReports();
    eng::Audio::init(true);
  }
  void TearDown() override {
    eng::Audio::shutdown();
    eng::Files::setAssetsFolder("");
  }

  // Destroyed with the fixture object, after TearDown has run, so the files are still there while
  // the player shuts down.
  TempFolder mAssets;
};

// The volume comes in as text so that a case states the logged value itself. ("sound/whistle.mp3",
// false, "1.00", 7) gives: audio play "sound/whistle.mp3" loop=0 volume=1.00 id=7.
std::string playLine(const std::string& name, bool loop, const char* volume, int id) {
  char line[256];
  std::snprintf(line, sizeof line, "audio play \"%s\" loop=%d volume=%s id=%d", name.c_str(),
                loop ? 1 : 0, volume, id);
  return line;
}

TEST_F(HeadlessAudioTest, EachPlayGivesAnIncreasingIdAndOneLine) {
  struct PlayCase {
    std::string name;
    bool loop;
    float volume;
    const char* loggedVolume;
  };
  // The last two volumes lie outside 0 to 1 and must be logged clamped: 2.0 as 1.00 and -0.5 as
  // 0.00. The whistle repeats to show that replaying a file gives a new id.
  const PlayCase cases[] = {
      {"sound/whistle.mp3", false, 1.0f, "1.00"},
      {"sound/bg_music.mp3", true, 0.5f, "0.50"},
      {"sound/danger 2.mp3", false, 0.25f, "0.25"},
      {"sound/whistle.mp3", false, 2.0f, "1.00"},
      {"sound/whistle.mp3", true, -0.5f, "0.00"},
  };
  LogCapture log;
  // Starting at 0 also requires the first id to be positive.
  int previous = 0;
  for (const auto& c : cases) {
    int id = eng::Audio::play(c.name, c.loop, c.volume);
    EXPECT_GT(id, previous) << c.name << " volume " << c.volume;
    std::vector<std::string> expected = {playLine(c.name, c.loop, c.loggedVolume, id)};
    // Taking the lines empties the capture, so the next round compares one call's output alone.
    auto lines = log.takeLines();
    EXPECT_EQ(expected, lines) << c.name << " volume " << c.volume;
    EXPECT_TRUE(eng::Audio::isPlaying(id)) << c.name;
    previous = id;
  }
}

TEST_F(HeadlessAudioTest, MissingFileGivesMinusOneAndIsReportedOnce) {
  LogCapture log;
  EXPECT_EQ(-1, eng::Audio::play("sound/shot_many.mp3"));
  // The report is kept per name, so asking again with another loop flag still fails but adds no
  // second line.
  EXPECT_EQ(-1, eng::Audio::play("sound/shot_many.mp3", true));
  std::vector<std::string> expected = {"missing asset: sound/shot_many.mp3"};
  EXPECT_EQ(expected, log.lines()) << log.dump();
}

TEST_F(HeadlessAudioTest, EmptyNameIsIgnoredWithoutALine) {
  LogCapture log;
  EXPECT_EQ(-1, eng::Audio::play(""));
  EXPECT_EQ(-1, eng::Audio::play("", true, 0.5f));
  EXPECT_TRUE(log.lines().empty()) << log.dump();
}

TEST_F(HeadlessAudioTest, StopPauseAndResumeAreLoggedAndTracked) {
  LogCapture log;
  int music = eng::Audio::play("sound/bg_music.mp3", true);
  int whistle = eng::Audio::play("sound/whistle.mp3");
  eng::Audio::stop(whistle);
  EXPECT_FALSE(eng::Audio::isPlaying(whistle));
  EXPECT_TRUE(eng::Audio::isPlaying(music));
  eng::Audio::pauseAll();
  EXPECT_TRUE(eng::Audio::isPlaying(music)) << "a paused sound still counts as playing";
  eng::Audio::resumeAll();
  // This id came from neither play above, yet the stop must still be logged.
  eng::Audio::stop(9999);
  eng::Audio::stopAll();
  EXPECT_FALSE(eng::Audio::isPlaying(music));
  std::vector<std::string> expected = {
      playLine("sound/bg_music.mp3", true, "1.00", music),
      playLine("sound/whistle.mp3", false, "1.00", whistle),
      "audio stop id=" + std::to_string(whistle),
      "audio pauseAll",
      "audio resumeAll",
      "audio stop id=9999",
      "audio stopAll",
  };
  EXPECT_EQ(expected, log.lines()) << log.dump();
}

// The id counter must survive shutdown and init; otherwise an id held from before the restart
// could name a new sound.
TEST_F(HeadlessAudioTest, IdsKeepIncreasingAcrossARestart) {
  LogCapture log;
  int before = eng::Audio::play("sound/whistle.mp3");
  eng::Audio::shutdown();
  eng::Audio::init(true);
  int after = eng::Audio::play("sound/whistle.mp3");
  EXPECT_GT(after, before);
  EXPECT_FALSE(eng::Audio::isPlaying(before)) << "a restart stops everything";
}

TEST_F(HeadlessAudioTest, AfterShutdownThePlayerIsSilentButStillGivesIds) {
  // TearDown shuts down a second time, so shutdown has to accept a player that is already down.
  eng::Audio::shutdown();
  LogCapture log;
  int id = eng::Audio::play("sound/whistle.mp3");
  EXPECT_GT(id, 0);
  EXPECT_TRUE(eng::Audio::isPlaying(id));
  eng::Audio::stop(id);
  EXPECT_FALSE(eng::Audio::isPlaying(id));
  EXPECT_TRUE(log.lines().empty()) << log.dump();
}

// A whole play line of one of the two sounds the threads use; gives its id.
bool parsePlayLine(const std::string& line, int* id) {
  for (const char* name : {"sound/whistle.mp3", "sound/danger 2.mp3"}) {
    for (int loop = 0; loop < 2; ++loop) {
      // Built with the one-digit id 0, so removing one character leaves a prefix ending in "id=".
      // Volume is 1.00 because the threads pass none.
      std::string prefix = playLine(name, loop == 1, "1.00", 0);
      prefix.pop_back();  // the id digit
      if (line.compare(0, prefix.size(), prefix) == 0) {
        std::string digits = line.substr(prefix.size());
        // Digits must run to the end of the line, which rejects two lines run together such as
        // "id=12audio stop id=3".
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
          *id = std::stoi(digits);
          return true;
        }
      }
    }
  }
  return false;
}

bool isOtherCallLine(const std::string& line) {
  if (line == "audio stopAll" || line == "audio pauseAll" || line == "audio resumeAll") {
    return true;
  }
  const std::string stop = "audio stop id=";
  // The size check is needed because a bare "audio stop id=" has no non-digit after the prefix and
  // would pass the last test.
  return line.compare(0, stop.size(), stop) == 0 && line.size() > stop.size() &&
         line.find_first_not_of("0123456789", stop.size()) == std::string::npos;
}

// The match's sound worker plays and stops while the main thread stops and pauses all.
TEST_F(HeadlessAudioTest, PlayAndStopFromTwoThreadsIsSafe) {
  constexpr int kRounds = 300;
  LogCapture log;
  // One vector per thread, read here only after the joins, so they need no lock.
  std::vector<int> idsA, idsB;
  auto worker = [](std::vector<int>* ids, const char* name) {
    for (int i = 0; i < kRounds; ++i) {
      int id = eng::Audio::play(name, i % 2 == 0);
      ids->push_back(id);
      // The answer is ignored because the main thread's stopAll may already have ended this sound.
      eng::Audio::isPlaying(id);
      eng::Audio::stop(id);
    }
  };
  std::thread a(worker, &idsA, "sound/whistle.mp3");
  std::thread b(worker, &idsB, "sound/danger 2.mp3");
  for (int i = 0; i < kRounds; ++i) {
    eng::Audio::pauseAll();
    eng::Audio::resumeAll();
    if (i % 10 == 0) {
      eng::Audio::stopAll();
    }
  }
  a.join();
  b.join();

  for (const auto* ids : {&idsA, &idsB}) {
    ASSERT_EQ(static_cast<size_t>(kRounds), ids->size());
    // is_sorted accepts equal neighbours; the set size below is what catches duplicates.
    EXPECT_TRUE(std::is_sorted(ids->begin(), ids->end()));
    EXPECT_GT(ids->front(), 0);
  }
  std::set<int> all(idsA.begin(), idsA.end());
  all.insert(idsB.begin(), idsB.end());
  EXPECT_EQ(static_cast<size_t>(2 * kRounds), all.size()) << "ids are never handed out twice";

  // Every line is whole (no interleaving), and each play line names an id that was returned.
  std::set<int> logged;
  for (const auto& line : log.lines()) {
    int id = 0;
    if (parsePlayLine(line, &id)) {
      logged.insert(id);
    } else {
      EXPECT_TRUE(isOtherCallLine(line)) << "unexpected line: " << line;
    }
  }
  // Compared as sets, since the order of lines from two threads is not fixed.
  EXPECT_EQ(all, logged);
  for (int id : all) {
    EXPECT_FALSE(eng::Audio::isPlaying(id)) << "id " << id;
  }
}

}  // namespace
