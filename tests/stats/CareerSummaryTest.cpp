// The statistics screen's figures of a career counted by hand: matches, wins, the win rate,
// goals, the longest run of wins, the favourite side and formation (a tie goes to the one
// played first), each mode and level in the screen's order, and the win rate of the last 50.
#include "stats/CareerSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The user is side 1, so goals1 are the goals for. The time and the match figures keep their
// defaults, as the summary's results here rest on the other fields.
CareerMatch match(const char* kind, const char* level, const char* side, int formation, int goals1, int goals2) {
  CareerMatch m;
  m.kind = kind;
  m.level1 = "person";
  m.level2 = level;
  m.side1 = side;
  m.side2 = "L/Canada.jpg";
  m.formation1 = formation;
  m.goals1 = goals1;
  m.goals2 = goals2;
  return m;
}

// Won, won, lost, won, won, won, lost: the longest run is three.
std::vector<CareerMatch> career() {
  // Brazil is in matches 1, 4 and 6, France in 2, 3 and 5. Formation 1 is in matches 1, 6 and 7,
  // formation 2 in 2, 3 and 5. Both ties are deliberate, and match 1 decides both.
  return {match("computer", "hard", "W/Brazil.jpg", 1, 3, 1), match("league", "normal", "W/France.jpg", 2, 3, 0),
          match("computer", "easy", "W/France.jpg", 2, 2, 3), match("two-player", "person", "W/Brazil.jpg", -1, 3, 2),
          match("championship", "hard", "W/France.jpg", 2, 3, 1), match("computer", "hard", "W/Brazil.jpg", 1, 3, 0),
          match("computer", "hard", "W/Germany.jpg", 1, 0, 3)};
}

TEST(CareerSummaryTest, IsWhatAPersonCountsInTheCareer) {
  const CareerSummary s = CareerSummary::of(career());
  EXPECT_EQ(7, s.matches);
  EXPECT_EQ(5, s.wins);
  EXPECT_FLOAT_EQ(5.0f / 7.0f, s.winRate());
  // 3 + 3 + 2 + 3 + 3 + 3 + 0 for, and 1 + 0 + 3 + 2 + 1 + 0 + 3 against.
  EXPECT_EQ(17, s.goalsFor);
  EXPECT_EQ(10, s.goalsAgainst);
  EXPECT_EQ(3, s.longestStreak);
  EXPECT_EQ("W/Brazil.jpg", s.favouriteSide) << "three each with France: Brazil was played first";
  EXPECT_EQ(3, s.favouriteSideMatches);
  EXPECT_EQ(1, s.favouriteFormation) << "formations 1 and 2 three times each: 1 came first";
  EXPECT_EQ(3, s.favouriteFormationMatches);
}

TEST(CareerSummaryTest, ModesComeQuickMatchesByLevelThenTheCompetitionsThenTwoPlayers) {
  const CareerSummary s = CareerSummary::of(career());
  struct Want {
    const char* kind;
    const char* level;
    int matches, wins;
  };
  // The order is not that of play: the league match was second in the career and is third here. A
  // level without matches gets no entry, so quick matches at normal are absent. Those at hard are
  // 3 : 1, 3 : 0 and 0 : 3, hence two wins of three.
  const Want want[] = {{"computer", "easy", 1, 0}, {"computer", "hard", 3, 2}, {"league", "normal", 1, 1},
                       {"championship", "hard", 1, 1}, {"two-player", "person", 1, 1}};
  ASSERT_EQ(5u, s.modes.size());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(want[i].kind, s.modes[i].kind) << i;
    EXPECT_EQ(want[i].level, s.modes[i].level) << i;
    EXPECT_EQ(want[i].matches, s.modes[i].matches) << i;
    EXPECT_EQ(want[i].wins, s.modes[i].wins) << i;
  }
}

TEST(CareerSummaryTest, TheChartRunsOverTheLastFiftyMatchesOnly) {
  std::vector<CareerMatch> many;
  // Matches 0 to 9 are lost 0 : 1 and 10 to 59 are won 3 : 1, so the last fifty are exactly the
  // wins.
  for (int i = 0; i < 60; ++i) many.push_back(match("computer", "normal", "W/Brazil.jpg", 0, i < 10 ? 0 : 3, 1));
  const CareerSummary s = CareerSummary::of(many);
  ASSERT_EQ(50u, s.recentRate.size());
  EXPECT_TRUE(s.recentWins.front()) << "the ten lost matches are older than the last fifty";
  // 50 wins of 50. Had the ten older losses still counted, the last point would be 50 of 60, about
  // 0.83.
  EXPECT_FLOAT_EQ(1.0f, s.recentRate.back());
  EXPECT_EQ(50, s.longestStreak);
  // One loss and two wins show how the line runs: each point is the share won so far, 0 of 1, 1 of
  // 2, then 2 of 3. A short career gives as many points as it has matches.
  const CareerSummary three = CareerSummary::of({many[0], many[10], many[11]});
  ASSERT_EQ(3u, three.recentRate.size());
  EXPECT_FLOAT_EQ(0.0f, three.recentRate[0]);
  EXPECT_FLOAT_EQ(0.5f, three.recentRate[1]);
  EXPECT_FLOAT_EQ(2.0f / 3.0f, three.recentRate[2]);
}

TEST(CareerSummaryTest, AnEmptyCareerHasNoFavourites) {
  const CareerSummary s = CareerSummary::of({});
  EXPECT_EQ(0, s.matches);
  EXPECT_EQ("", s.favouriteSide);
  // -1 stands for no favourite because 0 is a real formation, the first one.
  EXPECT_EQ(-1, s.favouriteFormation);
  EXPECT_TRUE(s.recentRate.empty());
}

}  // namespace
