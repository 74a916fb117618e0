// The real game binary, headless: options, the script language, the log and screenshots.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testfiles::readFile;

struct RunResult {
  int status = -1;
  std::string log;
  std::string output;
};

class HeadlessBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = ::testing::TempDir() + "brimzel-binary-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::system(("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + mDir + "'").c_str()); }

  std::string writeScript(const std::string& content) {
    std::string path = mDir + "/script.txt";
    std::ofstream(path) << content;
    return path;
  }

  RunResult run(const std::string& arguments) {
    RunResult r;
    std::string log = mDir + "/game.log";
    std::string out = mDir + "/out.txt";
    std::string command = "cd '" + mDir + "' && '" BRIMZEL_BINARY "' " + arguments + " >'" + out + "' 2>&1";
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.log = readFile(log);
    r.output = readFile(out);
    return r;
  }
  std::string headless() { return "--headless --data-dir '" + mDir + "/data' --log '" + mDir + "/game.log'"; }

  std::string mDir;
};

TEST_F(HeadlessBinaryTest, ScriptDrivesTheScreensAndTakesAScreenshot) {
  std::string script = writeScript(
      "# splash first, the menu after six seconds\n"
      "0.5 stack\n"
      "1.0 shot splash.png\n"
      "7.0 stack\n"
      "7.5 shot menu.png\n"
      "8.0 quit\n");
  RunResult r = run(headless() + " --window 1000x600 --script '" + script + "'");
  ASSERT_EQ(0, r.status) << r.output;
  EXPECT_NE(std::string::npos, r.log.find("stack: SplashScreen\n")) << r.log;
  EXPECT_NE(std::string::npos, r.log.find("stack: MenuScreen\n")) << r.log;
  EXPECT_NE(std::string::npos, r.log.find("endAniFinish")) << r.log;
  SDL_Surface* shot = IMG_Load((mDir + "/menu.png").c_str());
  ASSERT_NE(nullptr, shot) << r.log;
  EXPECT_EQ(1000, shot->w);
  EXPECT_EQ(600, shot->h);
  SDL_FreeSurface(shot);
}

TEST_F(HeadlessBinaryTest, FrameLimitEndsTheRunWithStatusZero) {
  RunResult r = run(headless() + " --frames 30");
  ASSERT_EQ(0, r.status) << r.output;
  EXPECT_NE(std::string::npos, r.log.find("exit 0 after 30 frames")) << r.log;
}

// A headless run without a frame limit once ignored both signals and ran until killed.
class HeadlessSignalTest : public HeadlessBinaryTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadlessSignalTest, EndsTheRunThroughTheNormalShutdown) {
  const std::string log = mDir + "/game.log";
  const std::string data = mDir + "/data";
  pid_t child = ::fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(BRIMZEL_BINARY, BRIMZEL_BINARY, "--headless", "--data-dir", data.c_str(), "--log", log.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Running for a while: the log names the first screen transition.
  bool running = false;
  for (int i = 0; i < 200 && !running; ++i) {
    ::usleep(50 * 1000);
    running = readFile(log).find("endAni") != std::string::npos;
  }
  ::kill(child, GetParam());
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) ::usleep(50 * 1000);
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(running) << readFile(log);
  ASSERT_TRUE(ended) << "still running 10 s after the signal\n" << readFile(log);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status;
  EXPECT_EQ(0, WEXITSTATUS(status));
  const std::string lines = readFile(log);
  EXPECT_NE(std::string::npos, lines.find("quit requested\n")) << lines;
  EXPECT_NE(std::string::npos, lines.find("exit 0 after ")) << "the store is flushed just before this line\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

struct BadInput {
  const char* arguments;
  const char* script;
  const char* message;
};
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << (c.script ? "script " : "options ") << c.message;
}


class HeadlessBinaryBadInputTest : public HeadlessBinaryTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(HeadlessBinaryBadInputTest, ExitsWithStatusTwoAndSaysWhy) {
  const BadInput& c = GetParam();
  std::string arguments = c.arguments;
  if (c.script) arguments += " --script '" + writeScript(c.script) + "'";
  RunResult r = run("--headless " + arguments);
  EXPECT_EQ(2, r.status) << r.output;
  EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
  if (std::string(c.message).rfind("script", 0) != 0) {
    EXPECT_NE(std::string::npos, r.output.find("usage: brimzel")) << "a bad option shows the usage\n" << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessBinaryBadInputTest,
    ::testing::Values(BadInput{"--bogus", nullptr, "unknown option '--bogus'"},
                      BadInput{"--window 12", nullptr, "--window needs WIDTHxHEIGHT"},
                      BadInput{"--frames -3", nullptr, "--frames needs a whole number"},
                      BadInput{"--level insane", nullptr, "--level needs easy, normal or hard"},
                      BadInput{"--seed", nullptr, "--seed needs a value"},
                      BadInput{"", "0 tap 10\n", "script line 1: tap needs X Y"},
                      BadInput{"", "# fine\n1 back\n2 jump 3\n", "script line 3: unknown command 'jump'"},
                      BadInput{"", "x tap 1 2\n", "script line 1: 'x' is not a time in seconds"},
                      BadInput{"", "1 shot\n", "script line 1: shot needs one file name"},
                      // Numbers that are not finite or beyond any canvas once ran: a nan time
                      // hung the run, a nan move emptied the pitch.
                      BadInput{"--frames 60", "nan tap 1 2\n", "script line 1: 'nan' is not a time in seconds"},
                      BadInput{"--frames 60", "1 back\ninf back\n", "script line 2: 'inf' is not a time in seconds"},
                      BadInput{"--frames 60", "1e300 back\n", "script line 1: '1e300' is not a time in seconds"},
                      BadInput{"--frames 60", "0.5 move nan nan\n", "script line 1: 'nan' is not a coordinate"},
                      BadInput{"--frames 60", "0.5 tap 1e39 2\n", "script line 1: '1e39' is not a coordinate"},
                      BadInput{"--frames 60", "0.5 tap 600 -1e6\n", "script line 1: '-1e6' is not a coordinate"},
                      BadInput{"--frames 60", "0.5 drag 1 2 3 4 inf\n", "script line 1: drag needs a length"},
                      BadInput{"--frames 60", "0.5 drag 1 2 3 4 -1\n", "script line 1: drag needs a length"},
                      // Endless or odd files once ran out of memory or stalled.
                      BadInput{"--frames 60 --script /dev/zero", nullptr, "script /dev/zero is not a regular file"},
                      BadInput{"--frames 60 --script .", nullptr, "--script needs a file, not the folder '.'"},
                      BadInput{"--frames 60 --script missing.txt", nullptr, "script missing.txt cannot be read"},
                      // Empty file options once meant "not given" (the player's real data folder).
                      BadInput{"--frames 60 --script ''", nullptr, "--script needs a file, not ''"},
                      BadInput{"--frames 60 --data-dir ''", nullptr, "--data-dir needs a folder, not ''"},
                      BadInput{"--frames 60 --log ''", nullptr, "--log needs a file, not ''"},
                      BadInput{"--frames 60 --assets ''", nullptr, "--assets needs a folder, not ''"},
                      BadInput{"--frames ' 60'", nullptr, "--frames needs a whole number above 0, not ' 60'"},
                      BadInput{"--frames 60 --seed ' 7'", nullptr, "--seed needs a whole number"},
                      BadInput{"--frames 60 --window ' 800x600'", nullptr, "--window needs WIDTHxHEIGHT"},
                      BadInput{"--frames 60 --window '800x 600'", nullptr, "--window needs WIDTHxHEIGHT"}));

}  // namespace
