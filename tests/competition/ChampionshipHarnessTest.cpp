// The championship played through its screens by the computer on both sides: the store holds
// a championship the game could have written after every match and every new stage, each new
// stage holds the winners of the one before, and the run ends in a finish dialog. A run that
// goes out is over at once; after the final the store keeps the final (stage 5, "Final" set,
// so the menu opens the knockout screen) until Continue there ends the championship.
// (bench_championship_harness plays whole championships until one is won.)
// Runs long
#include "competition/ChampionshipHarness.h"
#include "competition/championship/ChampionshipScenario.h"
#include "engine/Random.h"
#include "menus/MenuFixture.h"
#include "resources/ResDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

  /// After the final, its finish dialog closed and the line-up left: the knockout screen shows
  /// the final, and its Continue ends the championship and opens the set-up of a new one.
  void continueAfterTheFinal() {
    ASSERT_NE(nullptr, championshipharness::top<ChampionsDirectScreen>());
    championshipharness::tap(championshipharness::kContinueX, championshipharness::kContinueY);
    runSeconds(1.0);
    EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  }

  /// Closes every dialog and screen, for the next run.
  void leaveEverything() {
    application()->dismissAllDialogs();
    while (application()->getScreens().size() > 0) {
      application()->getCurrentScreen()->finish();
      runSeconds(0.6);
    }
  }
};

TEST_F(ChampionshipHarnessTest, AWholeChampionshipFromTheDrawKeepsTheStoreSoundAfterEveryMatch) {
  // Two seeds (the draws, the generated results and the computer's choices repeat): as the game
  // plays now, one of them goes out in a knockout round and the other plays the final. Whichever
  // way a run ends, the store must hold that end.
  for (const uint32_t seed : {20261225u, 20261226u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Each run as from a fresh start of the game: the line-up screen draws both sides'
    // formation from the C library's numbers, which only a match reseeds.
    TearDown();
    SetUp();
    eng::Random::seed(seed);
    srand48(seed);
    ASSERT_TRUE(championship::writeChampionship(1, 0, 40, Nation::France));
    const championshipharness::Report report = playStored();
    ASSERT_EQ("", report.problem) << shown(report);
    EXPECT_GE(report.matches, ChampionshipRules::kGroupMatches) << shown(report);
    const bool final = report.stagesReached == ChampionshipRules::kFinal;
    EXPECT_EQ(final, report.finish != ChampionshipRules::kKnockedOut)
        << "out before the final is finish kind 1, a final kind 2 or 3: " << shown(report);
    if (final) {
      const ChampionshipStore::Championship c = ChampionshipStore::read();
      EXPECT_EQ(ChampionshipRules::kFinal, c.roundTable) << "the final stays until Continue on it";
      EXPECT_TRUE(c.finalStarted);
      continueAfterTheFinal();
    }
    EXPECT_EQ(0, ChampionshipStore::read().roundTable) << "the championship is over: " << shown(report);
    RecordProperty("scores " + std::to_string(seed), shown(report));
  }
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
      leaveEverything();
      continue;
    }
    EXPECT_TRUE(report.finish == ChampionshipRules::kChampion || report.finish == ChampionshipRules::kRunnerUp)
        << shown(report);
    continueAfterTheFinal();
    EXPECT_EQ(0, ChampionshipStore::read().roundTable);
    RecordProperty("scores", shown(report));
    return;
  }
  FAIL() << "no semi-final was won";
}

}  // namespace
