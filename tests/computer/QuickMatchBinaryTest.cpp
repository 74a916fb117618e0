// The real game binary plays whole quick matches against the computer headless, side 1
// scripted (tests/data/quick_match_side1.txt), to the end-of-match dialog at every level.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testfiles::readFile;
using testfiles::count;

class QuickMatchBinaryTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    mDir = ::testing::TempDir() + "brimzel-quick-match-" + std::to_string(::getpid()) + "-" + GetParam();
    std::system(("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + mDir + "'").c_str()); }
  std::string mDir;
};

}  // namespace

TEST_P(QuickMatchBinaryTest, PlaysAWholeMatchToTheEndOfMatchDialog) {
  const std::string level = GetParam();
  const std::string log = mDir + "/game.log";
  // A seed under which the computer wins within the script's sweeps at every level.
  const std::string command = "cd '" + mDir + "' && '" BRIMZEL_BINARY "' --headless --seed 8 --window 320x192" +
                              " --data-dir '" + mDir + "/data' --log '" + log + "' --match computer --level " +
                              level + " --script '" BRIMZEL_TEST_DATA "/quick_match_side1.txt' >'" + mDir +
                              "/out.txt' 2>&1";
  const int raw = std::system(command.c_str());
  const std::string text = readFile(log);
  ASSERT_TRUE(WIFEXITED(raw)) << readFile(mDir + "/out.txt");
  EXPECT_EQ(0, WEXITSTATUS(raw)) << readFile(mDir + "/out.txt");

  EXPECT_GE(count(text, "Bat dau may tu danh\n"), 3) << "the computer's turns, level " << level;
  const size_t ad = text.find("host call com.zador.brimzel.BrimzelActivity.showAd ()V\n");
  ASSERT_NE(std::string::npos, ad) << "no end-of-match dialog at level " << level << ":\n" << text;
  // Up to the dialog, one side scored three: side 2's goals boo, side 1's cheer.
  const std::string match = text.substr(0, ad);
  const int side2 = count(match, "sound/boo.mp3");
  const int side1 = count(match, "sound/goal.mp3");
  EXPECT_EQ(3, std::max(side1, side2)) << "goals " << side1 << " : " << side2 << " at level " << level;
  EXPECT_EQ(1, count(text, "host call com.zador.brimzel.BrimzelActivity.showAd ()V\n"));
  // The dialog is still up over the match when the script ends: the sweeps pressed nothing.
  EXPECT_NE(std::string::npos, text.find("PlayWithComScreen\n", ad)) << text.substr(ad);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, QuickMatchBinaryTest, ::testing::Values("easy", "normal", "hard"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
