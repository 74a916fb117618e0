// The championship played through its screens by the computer on both sides: the store holds
// a championship the game could have written after every match and every new stage, each new
// stage holds the winners of the one before, and the run ends in a finish dialog.
// (bench_championship_harness plays whole championships until one is won.)
#include "competition/ChampionshipHarness.h"
#include "competition/championship/ChampionshipScenario.h"
#include "engine/Random.h"
#include "menus/MenuFixture.h"
#include "resources/ResDefault.h"

#include <gtest/gtest.h>

namespace {

class ChampionshipHarnessTest : public MenuFixture {
 protected:
  /// Plays the stored championship from the screen of its stage to its end.
  championshipharness::Report playStored() {
    pushMenu();
    const int stage = ChampionshipStore::read().roundTable;
    if (stage == ChampionshipRules::kGroupStage) {
      application()->switchScreen(ChampiosGroupScreen::create());
    } else {
      application()->switchScreen(ChampionsDirectScreen::create());
    }
    runSeconds(0.6);
    return championshipharness::playChampionship(Hard);
  }

  static std::string shown(const championshipharness::Report& report) {
    std::string scores;
    for (const std::string& score : report.scores) scores += score + " ";
    return scores;
  }
};

TEST_F(ChampionshipHarnessTest, AWholeChampionshipFromTheDrawKeepsTheStoreSoundAfterEveryMatch) {
  eng::Random::seed(20261225u);  // the draws, the generated results and the computer's choices repeat
  ASSERT_TRUE(championship::writeChampionship(1, 0, 40, Nation::France));
  const championshipharness::Report report = playStored();
  ASSERT_EQ("", report.problem) << shown(report);
  EXPECT_GE(report.matches, ChampionshipRules::kGroupMatches) << shown(report);
  EXPECT_EQ(report.stagesReached == ChampionshipRules::kFinal, report.finish != ChampionshipRules::kKnockedOut)
      << "out before the final is finish kind 1, a final kind 2 or 3: " << shown(report);
  EXPECT_EQ(0, ChampionshipStore::read().roundTable) << "the championship is over";
  RecordProperty("scores", shown(report));
}

TEST_F(ChampionshipHarnessTest, FromTheLastFourThroughTheFinalToItsFinishDialog) {
  eng::Random::seed(7u);
  // A semi-final reached by winning everything; the user needs both its legs to see the final.
  for (uint32_t seed = 1; seed < 20; ++seed) {
    ASSERT_TRUE(championship::writeChampionship(4, 0, seed, Nation::Spain));
    const championshipharness::Report report = playStored();
    ASSERT_EQ("", report.problem) << shown(report);
    if (report.stagesReached < ChampionshipRules::kFinal) {
      EXPECT_EQ(ChampionshipRules::kKnockedOut, report.finish) << shown(report);
      application()->dismissAllDialogs();
      while (application()->getScreens().size() > 0) {
        application()->getCurrentScreen()->finish();
        runSeconds(0.6);
      }
      continue;
    }
    EXPECT_TRUE(report.finish == ChampionshipRules::kChampion || report.finish == ChampionshipRules::kRunnerUp)
        << shown(report);
    // The finish dialog was closed and the line-up left: Continue on the final ends it all.
    ASSERT_NE(nullptr, championshipharness::top<ChampionsDirectScreen>());
    championshipharness::tap(championshipharness::kContinueX, championshipharness::kContinueY);
    runSeconds(1.0);
    EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
    EXPECT_EQ(0, ChampionshipStore::read().roundTable);
    RecordProperty("scores", shown(report));
    return;
  }
  FAIL() << "no semi-final was won";
}

}  // namespace
