// What the competitions' charts are drawn from: the league's points after each matchday give
// the user's, the leader's and the mean line (a matchday whose points are not kept has none);
// the championship's path keeps each match of the user, provisional until its result, and
// stops at a step that is not one the game writes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "competition/championship/ChampionshipMatchday.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipScenario.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/SeasonChart.h"
#include "competition/SeasonStore.h"
#include "engine/Store.h"

namespace {

class CompetitionChartsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store->open(folder.path())); }
  void TearDown() override { store->close(); }

  LogCapture log;
  TempFolder folder{"charts"};
  eng::Store* store = eng::Store::getInstance();
};

TEST(SeasonChartLines, AreTheUsersTheLeadersAndTheMeanOfEachMatchday) {
  SeasonStore::League league;
  league.myId = 7;
  for (int id = 0; id < 4; ++id) league.clubs.push_back(ClubRecord{});
  league.clubs[0].mId = 3;
  league.clubs[1].mId = 7;
  league.clubs[2].mId = 1;
  league.clubs[3].mId = 0;
  const std::vector<std::vector<int>> points = {{3, 0, 3, 0}, {}, {6, 3, 3, 6}};
  const SeasonChart::Lines lines = SeasonChart::linesOf(league, points);
  ASSERT_EQ(3u, lines.user.size());
  EXPECT_EQ(0.0f, lines.user[0]) << "the user's club is in slot 2";
  EXPECT_EQ(3.0f, lines.leader[0]);
  EXPECT_EQ(1.5f, lines.mean[0]);
  EXPECT_TRUE(std::isnan(lines.user[1]) && std::isnan(lines.leader[1])) << "matchday 2's points are not kept";
  EXPECT_EQ(3.0f, lines.user[2]);
  EXPECT_EQ(6.0f, lines.leader[2]);
  EXPECT_EQ(4.5f, lines.mean[2]);
}

TEST_F(CompetitionChartsTest, EveryMatchdayKeepsItsPointsWithItsResult) {
  ASSERT_TRUE(LeagueScenario::write(4, 9));
  const SeasonStore::League league = SeasonStore::readLeague();
  const std::vector<std::vector<int>> points = SeasonStore::readLeaguePoints(league.countMatch);
  ASSERT_EQ(4u, points.size());
  for (size_t slot = 0; slot < league.clubs.size(); ++slot) {
    EXPECT_EQ(league.clubs[slot].mScore, points[3][slot]) << "slot " << slot + 1 << " after the last matchday";
  }
  store->setStringForKey("PointsPre2", "3 3 3");
  EXPECT_TRUE(SeasonStore::readLeaguePoints(4)[1].empty()) << "not twenty numbers";
}

TEST_F(CompetitionChartsTest, ThePathKeepsEachMatchAndStopsAtAStepTheGameNeverWrites) {
  // Three group matches, each won by the user.
  ASSERT_TRUE(championship::writeChampionship(1, 3, 5, 5));
  std::vector<ChampionshipStore::PathStep> path = ChampionshipStore::readPath();
  ASSERT_EQ(3u, path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_EQ(1, path[i].stage);
    EXPECT_EQ(static_cast<int>(i) + 1, path[i].match);
    EXPECT_TRUE(path[i].played);
    EXPECT_GT(path[i].userGoals, path[i].opponentGoals);
  }
  // The fourth match counted and given up: it stands at 0 : 4, not played.
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  const int opponent = ChampionshipRules::opponentIndex(c.roundTable, c.countMatch, c.finalStarted, c.sides, c.userIndex());
  ASSERT_GE(opponent, 0);
  ChampionshipMatchday matchday;
  ASSERT_TRUE(matchday.start(c, c.myId, c.sides[static_cast<size_t>(opponent)].mId));
  ASSERT_TRUE(matchday.commit());
  path = ChampionshipStore::readPath();
  ASSERT_EQ(4u, path.size());
  EXPECT_FALSE(path[3].played);
  EXPECT_EQ(0, path[3].userGoals);
  EXPECT_EQ(4, path[3].opponentGoals);
  EXPECT_EQ(c.sides[static_cast<size_t>(opponent)].mId, path[3].opponentId);

  store->setStringForKey("Path2", "1 2 3 1 99 1");
  EXPECT_EQ(1u, ChampionshipStore::readPath().size()) << "an opponent of no championship";
  store->setStringForKey("Path2", "1 2 3 1 4 1 junk");
  EXPECT_EQ(1u, ChampionshipStore::readPath().size());
}

}  // namespace
