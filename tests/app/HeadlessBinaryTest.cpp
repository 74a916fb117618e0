// The real game binary, headless: bad options and bad scripts are refused with a reason. (What
// good scripts do is checked by the scripts of tests/data, run by DataScriptTest.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TextFiles.h"

namespace {

using testfiles::readFile;

// A headless run without a frame limit once ignored SIGTERM and SIGINT and ran until killed;
// SIGHUP (the terminal closed) killed it without a flush.
class HeadlessSignalTest : public ::testing::TestWithParam<int> {};

std::string signalName(int signal) { return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP"; }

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
  EXPECT_NE(std::string::npos, run.log.find("quit requested (" + signalName(GetParam()) + ")\n")) << run.log;
  EXPECT_NE(std::string::npos, run.log.find("exit 0 after ")) << "the store is flushed just before this line\n" << run.log;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) { return signalName(signal.param); });

struct BadInput {
  // Passed after --headless. An empty string here is still an argument of its own, unlike a value
  // left out.
  std::vector<std::string> arguments;
  // Text of the script file to write, or null for a case that tests the options alone.
  const char* script;
  const char* message;
};
// Googletest finds this overload through the argument's type and uses it to show the parameter.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << (c.script ? "script " : "options ") << c.message;
}

/// A script line holding a word of `bytes` bytes after "0.5 COMMAND ", kept for the whole run.
const char* scriptWithLongWord(const char* command, size_t bytes) {
  static std::vector<std::unique_ptr<std::string>> kept;
  kept.push_back(std::make_unique<std::string>(std::string("0.5 ") + command + " " + std::string(bytes, 'w') + "\n"));
  return kept.back()->c_str();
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
                      BadInput{{"--fps", "5"}, nullptr, "--fps needs a whole number from 10 to 240, not '5'"},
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
                      // A word of megabytes was once quoted whole, or taken as a file name.
                      BadInput{{"--frames", "60"}, scriptWithLongWord("shot", 5000),
                               "script line 1: shot needs a file name of at most 4096 bytes, not 'wwww"},
                      BadInput{{"--frames", "60"}, scriptWithLongWord("tap 1", 1000000),
                               "script line 1: 'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...' (1000000 bytes) is not a coordinate"},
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

struct SpecialFile {
  const char* name;
  std::vector<std::string> arguments;  // relative to the run's folder, which holds "pipe" and "folder"
  int status;
  const char* message;
};
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.name; }

class HeadlessBinarySpecialFileTest : public ::testing::TestWithParam<SpecialFile> {};

// Each of these once hung for ever with no word (a pipe no one writes), read an endless device
// until memory ran out, or called a folder an empty record.
TEST_P(HeadlessBinarySpecialFileTest, IsRefusedAtOnceSayingWhatItIs) {
  const SpecialFile& c = GetParam();
  TempFolder folder("special-file");
  ASSERT_EQ(0, ::mkfifo(folder.file("pipe").c_str(), 0600));
  ASSERT_EQ(0, ::mkdir(folder.file("folder").c_str(), 0700));
  ASSERT_EQ(0, ::mkdir(folder.file("data").c_str(), 0700));
  ASSERT_EQ(0, ::mkfifo(folder.file("data/settings.db").c_str(), 0600));
  std::vector<std::string> arguments = {"--headless", "--frames", "30", "--data-dir", "data"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const binaryrun::Result r = binaryrun::run(folder, arguments);
  EXPECT_EQ(c.status, r.status) << r.describe() << "\n" << r.output;
  EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
  struct stat info;
  ASSERT_EQ(0, ::stat(folder.file("pipe").c_str(), &info));
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessBinarySpecialFileTest,
    ::testing::Values(
        SpecialFile{"replay_pipe", {"--replay", "pipe"}, 2, "cannot read the match record pipe: it is not a regular file"},
        SpecialFile{"replay_endless_device", {"--replay", "/dev/zero"}, 2,
                    "cannot read the match record /dev/zero: it is not a regular file"},
        SpecialFile{"replay_folder", {"--replay", "folder"}, 2, "cannot read the match record folder: it is a folder"},
        SpecialFile{"log_pipe", {"--log", "pipe"}, 2, "cannot write the log file pipe: it is not a regular file"},
        SpecialFile{"log_folder", {"--log", "folder"}, 2, "cannot write the log file folder: it is a folder"},
        SpecialFile{"script_pipe", {"--script", "pipe"}, 2, "script pipe is not a regular file"},
        // The data folder's settings.db is a pipe in every case; without a refusal above, the
        // run plays on with its settings in memory.
        SpecialFile{"settings_pipe", {}, 0,
                    "settings store: cannot use data/settings.db (data/settings.db is not a regular file)"}),
    [](const ::testing::TestParamInfo<SpecialFile>& testCase) { return std::string(testCase.param.name); });

}  // namespace
