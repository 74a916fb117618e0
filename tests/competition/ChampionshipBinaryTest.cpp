// The real game binary, headless: a championship started from the menu and its first group
// match given up, then the game started again on the same data folder, where the championship
// entry shows the groups with that match counted as lost; and the same seed gives the same
// draw and the same generated results.
#include <gtest/gtest.h>

#include <string>

#include "common/BinaryRun.h"
#include "common/TempFolder.h"
#include "common/TextFiles.h"
#include "competition/championship/ChampionshipScenario.h"
#include "engine/Store.h"

namespace {

using testfiles::count;
using testfiles::readFile;

// From the menu (up at 6 s): the championship entry's two taps, a side picked (grid cell 2,
// Australia), accept, Continue on the groups, Play on the line-up, then the match given up
// once its matchday is stored: the back key and the give-up dialog's yes.
constexpr const char* kGivenUpMatch =
    "7.0 tap 790 305\n"
    "7.5 tap 790 305\n"
    "8.5 tap 722 473\n"
    "9.0 tap 960 75\n"
    "10.5 stack\n"
    "11.0 tap 960 75\n"
    "12.0 stack\n"
    "12.5 tap 600 60\n"
    "17.0 back\n"
    "17.5 tap 470 293\n"
    "18.5 stack\n"
    "19.0 quit\n";

class ChampionshipBinaryTest : public ::testing::Test {
 protected:
  /// Runs the game with `script` in `folder` (its data folder inside it); returns its log.
  static std::string run(const TempFolder& folder, const std::string& seed, const std::string& script) {
    const binaryrun::Result r = binaryrun::run(
        folder, binaryrun::headless(folder, {"--seed", seed, "--lang", "en", "--window", "320x192", "--script",
                                             folder.write("script.txt", script)}));
    EXPECT_EQ(0, r.status) << folder.path() << ": " << r.describe() << "\n" << r.output;
    return r.log;
  }

  static ChampionshipStore::Championship stored(const TempFolder& folder) {
    eng::Store* store = eng::Store::getInstance();
    EXPECT_TRUE(store->open(folder.file("data")));
    const ChampionshipStore::Championship c = ChampionshipStore::read();
    store->close();
    return c;
  }
};

TEST_F(ChampionshipBinaryTest, AGivenUpGroupMatchIsALossInTheGroupsAfterARestart) {
  TempFolder folder("championship-binary");
  const std::string played = run(folder, "3", kGivenUpMatch);
  EXPECT_EQ(1, count(played, "stack: MenuScreen ChampiosGroupScreen FormationScreen\n")) << played;
  EXPECT_EQ(2, count(played, "stack: MenuScreen ChampiosGroupScreen\n"))
      << "the groups after the set-up and after the match:\n" << played;

  const std::string again = run(folder, "3", "7.0 tap 790 305\n7.5 tap 790 305\n8.5 stack\n9.0 quit\n");
  EXPECT_EQ(1, count(again, "stack: MenuScreen ChampiosGroupScreen\n")) << again;
  EXPECT_EQ(0, count(again, "not readable")) << again;

  const ChampionshipStore::Championship c = stored(folder);
  EXPECT_EQ("", ChampionshipStore::check(c));
  EXPECT_EQ(1, c.roundTable);
  EXPECT_EQ(1, c.countMatch);
  EXPECT_EQ(2, c.myId) << "grid cell 2";
  const int user = c.userIndex();
  ASSERT_GE(user, 0);
  EXPECT_EQ(1, c.sides[user].mLost) << "given up: a defeat";
  EXPECT_EQ(0, c.sides[user].mScore);
}

TEST_F(ChampionshipBinaryTest, TheSeedGivesTheSameDrawAndTheSameResults) {
  TempFolder a("championship-seed-a"), b("championship-seed-b"), c("championship-seed-c");
  run(a, "41", kGivenUpMatch);
  run(b, "41", kGivenUpMatch);
  run(c, "42", kGivenUpMatch);
  const uint64_t first = championship::digestOf(stored(a));
  EXPECT_EQ(1, stored(a).countMatch);
  EXPECT_EQ(first, championship::digestOf(stored(b))) << "the same seed, the same championship";
  EXPECT_NE(first, championship::digestOf(stored(c))) << "another seed, another draw";
}

}  // namespace
