// The figures of recorded matches against what a person counts in them by hand: moves, shots,
// shots on target, touches, possession, fouls, the fastest launch, the longest move, the goals
// of each disc and each goal's arrow. Two records are the game's own (played by the test
// scripts), one is written by hand to hold what they lack, one is an older game's.
#include "stats/MatchStats.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

struct SideFigures {
  int moves, shots, onTarget, touches, possession, fouls, goals, ownGoals;
  float fastest, longest;
};

struct Counted {
  const char* file;  ///< in tests/data/stats
  bool withFacts;
  SideFigures side1, side2;
  int movesWithTouch;
  std::array<int, 10> goalsByDisc;
};
void PrintTo(const Counted& c, std::ostream* os) { *os << c.file; }

MatchRecord load(const std::string& file) {
  MatchRecord record;
  std::string error;
  EXPECT_TRUE(MatchRecord::load(BRIMZEL_TEST_DATA "/stats/" + file, record, error)) << error;
  return record;
}

void expectSide(const SideFigures& want, const MatchStats::Side& got, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_EQ(want.moves, got.moves);
  EXPECT_EQ(want.shots, got.shots);
  EXPECT_EQ(want.onTarget, got.onTarget);
  EXPECT_EQ(want.touches, got.touches);
  EXPECT_EQ(want.possession, got.possession);
  EXPECT_EQ(want.fouls, got.fouls);
  EXPECT_EQ(want.goals, got.goals);
  EXPECT_EQ(want.ownGoals, got.ownGoals);
  EXPECT_NEAR(want.fastest, got.fastest, 1e-4);
  EXPECT_NEAR(want.longest, got.longest, 1e-4);
}

class MatchStatsTest : public ::testing::TestWithParam<Counted> {};

TEST_P(MatchStatsTest, AreTheFiguresCountedByHand) {
  const Counted& c = GetParam();
  const MatchStats stats = MatchStats::of(load(c.file));
  EXPECT_EQ(c.withFacts, stats.withFacts);
  expectSide(c.side1, stats.side(1), "side 1");
  expectSide(c.side2, stats.side(2), "side 2");
  EXPECT_EQ(c.movesWithTouch, stats.movesWithTouch);
  for (int disc = 0; disc < 10; ++disc) EXPECT_EQ(c.goalsByDisc[disc], stats.goalsByDisc[disc]) << "disc " << disc;
}

TEST_P(MatchStatsTest, TheSameRecordGivesTheSameFiguresAfterItIsWrittenAgain) {
  const MatchRecord record = load(GetParam().file);
  MatchRecord again;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(record.toText(), again, error)) << error;
  const MatchStats a = MatchStats::of(record);
  const MatchStats b = MatchStats::of(again);
  for (int side = 1; side <= 2; ++side) {
    EXPECT_EQ(a.side(side).touches, b.side(side).touches);
    EXPECT_EQ(a.side(side).possession, b.side(side).possession);
    EXPECT_EQ(a.side(side).longest, b.side(side).longest);
  }
  ASSERT_EQ(a.goals.size(), b.goals.size());
  for (size_t i = 0; i < a.goals.size(); ++i) EXPECT_EQ(a.goals[i].crossed, b.goals[i].crossed);
}

// Counted from the files: "touch FRAME DISC" lines per side, the last toucher of each move for
// possession, the last toucher before each goal for its disc.
INSTANTIATE_TEST_SUITE_P(
    Records, MatchStatsTest,
    ::testing::Values(
        // Disc 0 drives the ball in three times from the kick-off spot; side 2's disc 5 only kicks off.
        Counted{"two-player.txt", true,
                SideFigures{4, 3, 3, 3, 3, 0, 3, 0, 46.875f, 15.8528614f},
                SideFigures{3, 0, 0, 0, 0, 0, 0, 0, 12.5f, 0.0f}, 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Hard's disc 5 scores from its kick-off position three times; side 1 never touches the ball.
        Counted{"against-hard.txt", true,
                SideFigures{3, 0, 0, 0, 0, 0, 0, 0, 29.6875f, 0.0f},
                SideFigures{3, 3, 3, 3, 3, 0, 3, 0, 46.8749985f, 15.6462774f}, 3, {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
        // Side 1: 5 moves, shots in moves 1, 2, 4 and 7, on target only in 7 (its goal); touches by
        // discs 3, 3, 1, 2, 4; last touch in moves 1, 4, 7; the foul of move 1; disc 2's own goal.
        // Side 2: 2 moves, a shot on target in move 6; touches by 7, 8, 9; last touch in 2 and 6.
        Counted{"own-goal-and-foul.txt", true,
                SideFigures{5, 4, 1, 5, 3, 1, 1, 1, 40.3112887f, 33.0f},
                SideFigures{2, 1, 1, 3, 2, 0, 1, 0, 35.0570970f, 25.5f}, 5, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        // No facts: the moves, the fastest launches and the score.
        Counted{"older-game.txt", false,
                SideFigures{2, 0, 0, 0, 0, 0, 0, 0, 29.6875f, 0.0f},
                SideFigures{1, 0, 0, 0, 0, 0, 3, 0, 46.8749985f, 0.0f}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<Counted>& testCase) {
      std::string name = testCase.param.file;
      name = name.substr(0, name.find('.'));
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

TEST(MatchStatsGoals, EachGoalKeepsItsScorerAndTheArrowOfItsScoringMove) {
  const MatchStats stats = MatchStats::of(load("own-goal-and-foul.txt"));
  ASSERT_EQ(2u, stats.goals.size());
  const MatchStats::Goal& own = stats.goals[0];
  EXPECT_EQ(2, own.side);
  EXPECT_EQ(2, own.scorer);
  EXPECT_TRUE(own.ownGoal);
  EXPECT_TRUE(own.placed);
  EXPECT_EQ(eng::Vec2(260, 460), own.from) << "disc 1 launched the move";
  EXPECT_EQ(eng::Vec2(100, 300), own.crossed);
  const MatchStats::Goal& goal = stats.goals[1];
  EXPECT_EQ(1, goal.side);
  EXPECT_EQ(4, goal.scorer);
  EXPECT_FALSE(goal.ownGoal);
  EXPECT_EQ(eng::Vec2(520, 250), goal.from);
  EXPECT_EQ(eng::Vec2(1100, 330), goal.crossed);
  EXPECT_FLOAT_EQ(0.6f, stats.possessionShare(1));
  EXPECT_FLOAT_EQ(0.4f, stats.possessionShare(2));
}

TEST(MatchStatsGoals, AnOlderGamesRecordHasNoArrows) {
  const MatchStats stats = MatchStats::of(load("older-game.txt"));
  EXPECT_TRUE(stats.goals.empty());
  EXPECT_FLOAT_EQ(0.5f, stats.possessionShare(1)) << "no touches known: even";
}

}  // namespace
