// The statistics as a player reaches them in the real game headless: the main menu's
// Statistics button opens the screen with the stored career, Export writes the CSV into the
// data folder and tells where in a toast, Back returns to the menu; the league standings switch
// between their table and the chart of points.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TextFiles.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "engine/Label.h"
#include "engine/LineChart.h"
#include "engine/TableView.h"
#include "framework/Toast.h"
#include "menus/MenuFixture.h"
#include "stats/CareerStore.h"
#include "stats/StatisticsScreen.h"

namespace {

class StatisticsScreenTest : public MenuFixture {
 protected:
  static inline const eng::Vec2 kStatistics{1000, 670};
  static inline const eng::Vec2 kExport{970, 640};
  static inline const eng::Vec2 kChartSwitch{240, 75};

  void SetUp() override {
    MenuFixture::SetUp();
    eng::Files::setWritableFolder(mDataDir);
  }

  MatchRecord load(const std::string& file) {
    MatchRecord record;
    std::string error;
    EXPECT_TRUE(MatchRecord::load(BRIMZEL_TEST_DATA "/stats/" + file, record, error)) << error;
    return record;
  }

  /// The texts of the win-rate chart on `screen`.
  static std::vector<std::string> chartTexts(const StatisticsScreen* screen) {
    std::vector<std::string> texts;
    for (eng::Node* child : screen->getLayer()->getChildren()) {
      if (auto* chart = dynamic_cast<eng::LineChart*>(child)) {
        for (const eng::Label* label : chart->labels()) texts.push_back(label->getString());
      }
    }
    return texts;
  }

  /// The toast on screen (or the first waiting), "" for none.
  std::string toastText() {
    if (auto* shown = dynamic_cast<Toast*>(application()->getChildByTag(Toast::kTag))) return shown->mText;
    return Toast::mListWait4Show.empty() ? "" : Toast::mListWait4Show.front()->mText;
  }
};

TEST_F(StatisticsScreenTest, TheMenusButtonOpensTheCareerAndExportTellsWhereItWent) {
  ASSERT_TRUE(CareerStore::commitMatch(load("two-player.txt")));
  ASSERT_TRUE(CareerStore::commitMatch(load("against-hard.txt")));
  pushMenu();
  runSeconds(0.5);
  tap(kStatistics);
  runSeconds(0.6);
  ASSERT_EQ("MenuScreen StatisticsScreen", stack());
  auto* screen = top<StatisticsScreen>();
  ASSERT_NE(nullptr, screen);
  EXPECT_EQ(2, screen->summary().matches);
  EXPECT_EQ(1, screen->summary().wins);
  EXPECT_EQ(3, screen->summary().goalsFor);
  // A short career's chart keeps the room of the last 50 matches, numbered to the end.
  const std::vector<std::string> texts = chartTexts(screen);
  for (const char* text : {"Win rate over the last 2 matches", "10", "50"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }

  tap(kExport);
  runSeconds(0.2);
  std::string csv;
  for (const auto& entry : std::filesystem::directory_iterator(mDataDir)) {
    if (entry.path().extension() == ".csv") csv = entry.path().string();
  }
  ASSERT_FALSE(csv.empty()) << "no CSV in the data folder";
  EXPECT_EQ(3, testfiles::count(testfiles::readFile(csv), "\r\n")) << "the header and two rows";
  EXPECT_EQ("Saved to " + csv, toastText());

  tap(kBack);
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen", stack());
}

TEST_F(StatisticsScreenTest, WithoutAFinishedMatchItSaysSoAndOffersNoExport) {
  pushMenu();
  runSeconds(0.5);
  tap(kStatistics);
  runSeconds(0.6);
  ASSERT_NE(nullptr, top<StatisticsScreen>()) << stack();
  EXPECT_EQ(0, top<StatisticsScreen>()->summary().matches);
  tap(kExport);
  runSeconds(0.2);
  EXPECT_EQ("", toastText());
  backKey();
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen", stack());
}

TEST_F(StatisticsScreenTest, TheStandingsSwitchBetweenTheTableAndTheChartOfPoints) {
  ASSERT_TRUE(LeagueScenario::write(5, 3));
  pushMenu();
  runSeconds(0.5);
  auto* standings = PremierLeagueListScoreScreen::create();
  application()->switchScreenWithAni(standings);
  runSeconds(0.6);
  ASSERT_FALSE(standings->isChartShown());
  tap(kChartSwitch);
  runFrames(1);
  EXPECT_TRUE(standings->isChartShown());
  EXPECT_FALSE(standings->mTableView->isVisible());
  tap(kChartSwitch);
  runFrames(1);
  EXPECT_FALSE(standings->isChartShown());
  EXPECT_TRUE(standings->mTableView->isVisible());
}

}  // namespace
