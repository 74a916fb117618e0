// A position that keeps coming back: when the side to move finds the ball where it was for the
// third time it passes over its best choice, so two computers (or the computer against someone
// who leaves the ball alone) never repeat one position for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/GameTestFixture.h"
#include "computer/HeadlessMatch.h"
#include "computer/SearchScenarios.h"
#include "framework/BaseLayer.h"
#include "match/ComputerSearch.h"
#include "match/DemoScreen.h"
#include "match/MatchProbe.h"
#include "match/PlayWithComScreen.h"
#include "match/PositionHistory.h"

namespace {

using Pitch = ComputerSearch::Pitch;
using Rules = ComputerSearch::Rules;

// Both choices() and search() get this step, so the ranking and the recorded shot come from trials
// of equal length and can be compared exactly.
constexpr float kDt = 1.0f / 30.0f;

/// A demo of Hard against Hard that never ended: the ball rests against the post of side 1's
/// goal with its centre just over the line, so each of side 2's trials counts a goal at once
/// and it shoots its first candidate, which never reaches the ball, while side 1 sees nothing
/// but own goals and nudges a random disc. Side 1 to move.
Pitch ballAtThePost() {
  return scenarios::makePitch({{723.064f, 385.187f}, {950.210f, 464.535f}, {835.219f, 105.261f},
                               {931.379f, 219.914f}, {659.785f, 326.233f}, {552.381f, 215.769f},
                               {1028.318f, 455.622f}, {983.426f, 168.354f}, {801.335f, 397.863f},
                               {926.579f, 87.943f}},
                              {129.715f, 270.716f});
}

// Disc 0 stands for no shot, which is why the default value doubles as the empty answer of
// firstRecorded().
struct Shot {
  int disc = 0;
  b2Vec2 velocity{0.0f, 0.0f};
  // Equality is exact, without a tolerance: two candidates of one disc may differ in nothing but a
  // small change of velocity, and they must count as different shots.
  bool operator==(const Shot& o) const { return disc == o.disc && velocity.x == o.velocity.x && velocity.y == o.velocity.y; }
};

// Reduces a result to the shot that counts, taking the first filled slot in the order score, near,
// middle, far. Indices {0, 4, 7, 0} give disc 4 with forceNear; four zeros give the empty Shot.
// The own-goal index is not looked at.
Shot firstRecorded(const ComputerSearch::Result& r) {
  const int discs[] = {r.indexScore, r.indexNear, r.indexMiddle, r.indexFar};
  const b2Vec2 forces[] = {r.forceScore, r.forceNear, r.forceMiddle, r.forceFar};
  for (int k = 0; k < 4; ++k) {
    if (discs[k] > 0) return {discs[k], forces[k]};
  }
  return {};
}

std::string describe(const Shot& s) {
  return "disc " + std::to_string(s.disc) + " (" + std::to_string(s.velocity.x) + ", " + std::to_string(s.velocity.y) + ")";
}

class RepetitionMatchTest : public GameTestFixture {
 protected:
  // The caller's factory picks the screen class and levels, so the quick match and the demo share
  // one way to kick-off.
  template <typename Make>
  PlayWithComScreen* start(Make make) {
    const Pitch kickOff = scenarios::kickOff();
    std::vector<eng::Vec2> line1, line2;
    for (int i = 0; i < 5; ++i) line1.emplace_back(kickOff.discs[i].x, kickOff.discs[i].y);
    for (int i = 5; i < 10; ++i) line2.emplace_back(kickOff.discs[i].x, kickOff.discs[i].y);
    PlayWithComScreen* match = make(line1, line2);
    application()->switchScreenWithAni(match);
    runSeconds(3.3);
    // An EXPECT, since GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_EQ(1, match->state()) << "the match did not kick off";
    return match;
  }
};

}  // namespace

TEST(PositionHistory, ThePositionOfASideIsTheSameWhileItsBallIsWithinItsRadius) {
  struct Case {
    const char* what;
    int side;
    b2Vec2 ball;
    int visits;
  };
  const Case cases[] = {
      {"a new position", 2, {300.0f, 300.0f}, 1},
      {"the ball back to the bit", 2, {300.0f, 300.0f}, 2},
      {"the ball 17 units away (12 on each axis)", 2, {312.0f, 288.0f}, 3},
      {"the other side to move from it", 1, {300.0f, 300.0f}, 1},
      {"the ball 18.4 units from the first two", 2, {313.0f, 287.0f}, 2},  // near the third only
      {"and back where it first was", 2, {300.0f, 300.0f}, 4},
  };
  // One history runs through the whole table, so the order of the cases matters: each count
  // depends on the rows above it.
  PositionHistory history;
  Pitch pitch = scenarios::midfield();
  ASSERT_EQ(18.0f, pitch.ballRadius);
  for (const Case& c : cases) {
    pitch.ball = c.ball;
    pitch.discs[0].x += 50.0f;  // the discs never count
    EXPECT_EQ(c.visits, history.visit(c.side, pitch)) << c.what;
  }
  history.clear();
  EXPECT_EQ(1, history.visit(2, pitch)) << "after a restart";
  // The first two visits avoid nothing; from the third on the number is visits - 2, so visit 5
  // passes over three choices.
  const int expected[] = {0, 0, 0, 1, 2, 3};
  for (int visits = 0; visits <= 5; ++visits) {
    EXPECT_EQ(expected[visits], PositionHistory::avoidFor(visits)) << "visit " << visits;
  }
}

TEST(ComputerSearchRepetition, TheLevelsFirstChoiceIsItsUsualOneAndAvoidTakesTheNext) {
  const std::vector<Pitch> pitches = scenarios::readPositions(scenarios::playedPositionsFile());
  ASSERT_GE(pitches.size(), 300u);
  ComputerSearch search(&scenarios::shapes());
  int compared = 0;
  // Taking every 25th position keeps the run short; 300 positions still give 12 samples, each
  // searched under three sets of rules.
  for (size_t p = 0; p < pitches.size(); p += 25) {
    for (const Rules& usual : {Rules::quickMatch(Hard, false), Rules::quickMatch(Normal, true), Rules::league(true)}) {
      const auto order = search.choices(usual, pitches[p], kDt, nullptr);
      const Shot best = firstRecorded(search.search(usual, pitches[p], kDt, nullptr));
      // An empty ranking must go with an empty shot, and it has to be left here because the modulo
      // below would divide by zero.
      if (order.empty()) {
        EXPECT_EQ(0, best.disc) << "position " << p << ": a choice without any choice";
        continue;
      }
      EXPECT_EQ(best, (Shot{order[0].launch.disc, order[0].launch.velocity}))
          << "position " << p << ", level " << usual.level << ": usual " << describe(best);
      for (int avoid : {1, 2, 7}) {
        Rules rules = usual;
        rules.avoid = avoid;
        // The avoid count wraps round the ranking: with 3 choices, 7 lands on order[1]; with 2
        // choices, 2 is back at the best.
        const auto& expected = order[static_cast<size_t>(avoid) % order.size()];
        EXPECT_EQ((Shot{expected.launch.disc, expected.launch.velocity}), firstRecorded(search.search(rules, pitches[p], kDt, nullptr)))
            << "position " << p << ", level " << usual.level << ", avoid " << avoid;
      }
      // Counts the rankings with at least two choices, since with a single one avoid cannot change
      // the shot.
      compared += order.size() > 1;
    }
  }
  // Keeps the test from passing on positions that leave nothing to choose between.
  EXPECT_GT(compared, 15);
}

TEST_F(RepetitionMatchTest, TheComputerTakesAnotherShotWhenTheBallIsWhereItWasForTheThirdTime) {
  for (Level level : {Easy, Hard, Expert}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayWithComScreen* match = start([level](const std::vector<eng::Vec2>& a, const std::vector<eng::Vec2>& b) {
      return PlayWithComScreen::create(a, b, Res::getImgAvatar(Team::Side1Start), Res::getImgAvatar(Team::Side2Start),
                                       level);
    });
    std::vector<Shot> shots;
    // Replays one position four times within one match, so that the match's own memory of earlier
    // visits is the thing that changes between the shots.
    for (int visit = 1; visit <= 4; ++visit) {
      headless::placePitch(match, ballAtThePost());
      probe(match).mTurn = 1;
      probe(match).mIsKickOff = false;
      // The same seed before each visit gives drand48 the same sequence, so a different shot
      // cannot be put down to a different random draw.
      srand48(3);
      match->simmulateBegin();
      // Dropping the pending actions and the simulating flag ends the move before it is played, so
      // the next round can place the ball and think afresh.
      match->getLayer()->stopAllActions();
      match->mIsSimulating = false;
      // The screen keeps its choice in separate members; gathering them in a Result lets
      // firstRecorded() apply the same order of preference as in the search test.
      ComputerSearch::Result r;
      r.indexScore = match->mIndexScore;
      r.indexNear = match->mIndexNear;
      r.indexMiddle = match->mIndexMiddle;
      r.indexFar = match->mIndexFar;
      r.forceScore = match->mForceScore;
      r.forceNear = match->mForceNear;
      r.forceMiddle = match->mForceMiddle;
      r.forceFar = match->mForceFar;
      shots.push_back(firstRecorded(r));
    }
    EXPECT_EQ(shots[0], shots[1]) << "the second visit takes the best: " << describe(shots[0]) << ", " << describe(shots[1]);
    EXPECT_FALSE(shots[2] == shots[0]) << "the third visit takes the next: " << describe(shots[2]);
    // Compared with the third shot and not with the first: if there are just two choices, avoiding
    // two wraps round to the best again.
    EXPECT_FALSE(shots[3] == shots[2]) << "and the fourth the one after: " << describe(shots[3]);
    application()->finishCurrentScreen();
    runSeconds(0.5);
  }
}

TEST_F(RepetitionMatchTest, TwoHardComputersGetTheBallAwayFromThePostTheyLoopedAt) {
  // The cast holds because the factory passed to start() creates a DemoScreen, which start() hands
  // back as its base class.
  auto* demo = static_cast<DemoScreen*>(start([](const std::vector<eng::Vec2>& a, const std::vector<eng::Vec2>& b) {
    return DemoScreen::create(a, b, Res::getImgAvatar(Team::Side1Start), Res::getImgAvatar(Team::Side2Start), Hard,
                              Hard);
  }));
  // The kick-off banner is over and side 1 is waiting to think: it thinks from the post.
  headless::placePitch(demo, ballAtThePost());
  probe(demo).mIsKickOff = false;
  const int movesBefore = demo->mMoves;
  const b2Vec2 post = ballAtThePost().ball;
  bool moved = false;
  // Allows up to 150 seconds of game time, looking once a second and stopping as soon as the ball
  // has left.
  for (int second = 0; second < 150 && !moved; ++second) {
    runSeconds(1.0);
    const b2Vec2 ball(probe(demo).mBall->getPositionX(), probe(demo).mBall->getPositionY());
    // Leaving state 1 also counts as getting away. Otherwise the ball must be over 5 units off on
    // one axis, for example x above 134.7 or below 124.7, so a slight nudge is not enough.
    moved = demo->state() != 1 || std::fabs(ball.x - post.x) > 5.0f || std::fabs(ball.y - post.y) > 5.0f;
  }
  EXPECT_TRUE(moved) << "the ball is still at the post after " << demo->mMoves - movesBefore << " moves";
  application()->finishCurrentScreen();
  runSeconds(0.5);
}
