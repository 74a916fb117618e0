// The real game binary, headless, running the dialog demo script: the exit dialog pops in
// over the main menu, the host calls are logged, and its yes ends the run with status 0.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testfiles::readFile;

TEST(DialogDemoScriptTest, ExitDialogPopsInOverTheMenuAndItsYesEndsTheRun) {
  const std::string dir = ::testing::TempDir() + "brimzel-dialog-demo-" + std::to_string(::getpid());
  ASSERT_EQ(0, std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()));
  const std::string command = "cd '" + dir + "' && '" BRIMZEL_BINARY "' --headless --script '" BRIMZEL_TEST_DATA
                              "/dialog_demo.txt' --data-dir '" + dir + "/data' --log '" + dir +
                              "/game.log' >'" + dir + "/out.txt' 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(0, WEXITSTATUS(raw)) << readFile(dir + "/out.txt");
  const std::string log = readFile(dir + "/game.log");

  // 8.5 s of 1/60 s frames: the yes button, not the quit line at 20 s, ended the run.
  EXPECT_NE(std::string::npos, log.find("exit 0 after 511 frames")) << log;
  EXPECT_NE(std::string::npos, log.find("host call com.zador.brimzel.BrimzelActivity.showAdBannerBottom ()V")) << log;
  EXPECT_NE(std::string::npos, log.find("desktop host: showAdBannerBottom")) << log;
  for (const char* shot : {"exit-dialog-0.25s.png", "exit-dialog-1s.png"}) {
    EXPECT_EQ(0, ::access((dir + "/" + shot).c_str(), R_OK)) << shot;
  }
  std::printf("dialog demo run: %s\n", dir.c_str());
}

}  // namespace
