// The real game binary, headless, plays the scripted two-player match of
// tests/data/two_player_match.txt to the end-of-match dialog.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::count;

// Runs the game as a separate process in a directory of its own and judges the match from what it
// leaves behind: the exit status, the log and the screenshots. The log is read as text, so goals,
// whistles and the advert are counted by their exact lines. The directory is emptied before the
// run and removed at the end.
TEST(ScriptedMatchTest, SideOneWinsThreeNilAndTheEndOfMatchDialogComes) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // directory.
  const std::string dir = ::testing::TempDir() + "brimzel-scripted-match-" + std::to_string(::getpid());
  ASSERT_EQ(0, std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()));
  const std::string command = "cd '" + dir + "' && '" BRIMZEL_BINARY "' --headless --match two-player --script '" +
                              BRIMZEL_TEST_DATA "/two_player_match.txt' --data-dir '" + dir + "/data' --log '" + dir +
                              "/game.log' >'" + dir + "/out.txt' 2>&1";
  const int raw = std::system(command.c_str());
  // The result of system is a wait status; the exit code in it has a meaning only if the process
  // ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(0, WEXITSTATUS(raw)) << readFile(dir + "/out.txt");
  const std::string log = readFile(dir + "/game.log");

  EXPECT_GE(count(log, "endAniShow"), 1) << log;
  EXPECT_EQ(3, count(log, "audio play \"sound/goal1.mp3\"")) << "three goals for side 1\n" << log;
  EXPECT_EQ(0, count(log, "audio play \"sound/boo.mp3\"")) << "none for side 2";
  EXPECT_EQ(0, count(log, "audio play \"sound/foul.mp3\"")) << "no kick-off foul";
  // Two restarts and the final whistle; the kick-off's whistle shares its frame with the start
  // request, which may overwrite it in the one-request slot, so it may or may not be heard.
  const int whistles = count(log, "audio play \"sound/whistle.mp3\"");
  EXPECT_GE(whistles, 3) << "two restarts and the final whistle";
  EXPECT_LE(whistles, 4) << "at most the kick-off's whistle more";
  EXPECT_EQ(1, count(log, "host call com.zador.brimzel.BrimzelActivity.showAd ()V")) << "the end-of-match advert";
  EXPECT_LT(log.find("audio play \"sound/bg_music.mp3\""), log.find("BrimzelActivity.showAd ()V"));
  const size_t stack = log.find("stack:");
  // Without this stop a missing stack line would make substr throw, because npos is past the end
  // of the log.
  ASSERT_NE(std::string::npos, stack);
  const std::string stackLine = log.substr(stack, log.find('\n', stack) - stack);
  // The last word is compared with its leading space, so a longer name that only ends in this one
  // fails.
  EXPECT_EQ(" PlayWithPlayerScreen", stackLine.substr(stackLine.rfind(' '))) << "the match is on top: " << stackLine;

  const std::vector<std::string> shots = {"match_ready.png", "match_kickoff.png", "match_aim.png",
                                          "match_goal.png", "match_final_whistle.png", "match_end.png"};
  for (const std::string& shot : shots) {
    const std::string png = readFile(dir + "/" + shot);
    ASSERT_GT(png.size(), 8u) << shot << " missing";
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8)) << shot << " is not a PNG";
    EXPECT_NE(std::string::npos, log.find("shot " + shot)) << shot;
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
