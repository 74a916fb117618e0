// The real game binary, headless: options, the script language, the log and screenshots.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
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
                      BadInput{"", "1 shot\n", "script line 1: shot needs one file name"}));

}  // namespace
