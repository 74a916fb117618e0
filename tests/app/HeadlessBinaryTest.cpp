// The real game binary, headless: bad options and bad scripts are refused with a reason. (What
// good scripts do is checked by the scripts of tests/data, run by DataScriptTest.)
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"

namespace {

using testfiles::readFile;

// A headless run without a frame limit once ignored both signals and ran until killed.
class HeadlessSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessSignalTest, EndsTheRunThroughTheNormalShutdown) {
  TempFolder folder("signal");
  binaryrun::Child game(folder, binaryrun::headless(folder));
  ASSERT_TRUE(game.started());
  // Running for a while: the log names the first screen transition.
  bool running = false;
  for (int i = 0; i < 200 && !running && !game.endsWithin(0.05); ++i) {
    running = readFile(folder.file("game.log")).find("endAni") != std::string::npos;
  }
  game.signal(GetParam());
  const bool ended = game.endsWithin(10.0);
  if (!ended) game.signal(SIGKILL);
  const binaryrun::Result run = game.finish();
  ASSERT_TRUE(running) << run.log;
  ASSERT_TRUE(ended) << "still running 10 s after the signal\n" << run.log;
  ASSERT_EQ(0, run.status) << run.describe() << ": ended by the signal itself?\n" << run.output;
  EXPECT_NE(std::string::npos, run.log.find("quit requested\n")) << run.log;
  EXPECT_NE(std::string::npos, run.log.find("exit 0 after ")) << "the store is flushed just before this line\n" << run.log;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(signal.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

struct BadInput {
  std::vector<std::string> arguments;
  const char* script;
  const char* message;
};
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << (c.script ? "script " : "options ") << c.message;
}

class HeadlessBinaryBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(HeadlessBinaryBadInputTest, ExitsWithStatusTwoAndSaysWhy) {
  const BadInput& c = GetParam();
  TempFolder folder("bad-input");
  std::vector<std::string> arguments = {"--headless"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  if (c.script) {
    std::ofstream(folder.file("script.txt")) << c.script;
    arguments.push_back("--script");
    arguments.push_back(folder.file("script.txt"));
  }
  const binaryrun::Result r = binaryrun::run(folder, arguments);
  EXPECT_EQ(2, r.status) << r.describe() << "\n" << r.output;
  EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
  if (std::string(c.message).rfind("script", 0) != 0) {
    EXPECT_NE(std::string::npos, r.output.find("usage: brimzel")) << "a bad option shows the usage\n" << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessBinaryBadInputTest,
    ::testing::Values(BadInput{{"--bogus"}, nullptr, "unknown option '--bogus'"},
                      BadInput{{"--window", "12"}, nullptr, "--window needs WIDTHxHEIGHT"},
                      BadInput{{"--frames", "-3"}, nullptr, "--frames needs a whole number"},
                      BadInput{{"--level", "insane"}, nullptr, "--level needs easy, normal, hard or expert"},
                      // A match record's name for a side nobody's computer plays.
                      BadInput{{"--level", "person"}, nullptr, "--level needs easy, normal, hard or expert"},
                      BadInput{{"--scene", "demo", "--level", "expert,person"}, nullptr, "--level A,B needs two of"},
                      BadInput{{"--seed"}, nullptr, "--seed needs a value"},
                      BadInput{{}, "0 tap 10\n", "script line 1: tap needs X Y"},
                      BadInput{{}, "# fine\n1 back\n2 jump 3\n", "script line 3: unknown command 'jump'"},
                      BadInput{{}, "x tap 1 2\n", "script line 1: 'x' is not a time in seconds"},
                      BadInput{{}, "1 shot\n", "script line 1: shot needs one file name"},
                      // Numbers that are not finite or beyond any canvas once ran: a nan time
                      // hung the run, a nan move emptied the pitch.
                      BadInput{{"--frames", "60"}, "nan tap 1 2\n", "script line 1: 'nan' is not a time in seconds"},
                      BadInput{{"--frames", "60"}, "1 back\ninf back\n", "script line 2: 'inf' is not a time in seconds"},
                      BadInput{{"--frames", "60"}, "1e300 back\n", "script line 1: '1e300' is not a time in seconds"},
                      BadInput{{"--frames", "60"}, "0.5 move nan nan\n", "script line 1: 'nan' is not a coordinate"},
                      BadInput{{"--frames", "60"}, "0.5 tap 1e39 2\n", "script line 1: '1e39' is not a coordinate"},
                      BadInput{{"--frames", "60"}, "0.5 tap 600 -1e6\n", "script line 1: '-1e6' is not a coordinate"},
                      BadInput{{"--frames", "60"}, "0.5 drag 1 2 3 4 inf\n", "script line 1: drag needs a length"},
                      BadInput{{"--frames", "60"}, "0.5 drag 1 2 3 4 -1\n", "script line 1: drag needs a length"},
                      // Endless or odd files once ran out of memory or stalled.
                      BadInput{{"--frames", "60", "--script", "/dev/zero"}, nullptr, "script /dev/zero is not a regular file"},
                      BadInput{{"--frames", "60", "--script", "."}, nullptr, "--script needs a file, not the folder '.'"},
                      BadInput{{"--frames", "60", "--script", "missing.txt"}, nullptr, "script missing.txt cannot be read"},
                      // Empty file options once meant "not given" (the player's real data folder).
                      BadInput{{"--frames", "60", "--script", ""}, nullptr, "--script needs a file, not ''"},
                      BadInput{{"--frames", "60", "--data-dir", ""}, nullptr, "--data-dir needs a folder, not ''"},
                      BadInput{{"--frames", "60", "--log", ""}, nullptr, "--log needs a file, not ''"},
                      BadInput{{"--frames", "60", "--assets", ""}, nullptr, "--assets needs a folder, not ''"},
                      BadInput{{"--frames", " 60"}, nullptr, "--frames needs a whole number above 0, not ' 60'"},
                      BadInput{{"--frames", "60", "--seed", " 7"}, nullptr, "--seed needs a whole number"},
                      BadInput{{"--frames", "60", "--window", " 800x600"}, nullptr, "--window needs WIDTHxHEIGHT"},
                      BadInput{{"--frames", "60", "--window", "800x 600"}, nullptr, "--window needs WIDTHxHEIGHT"}));

}  // namespace
