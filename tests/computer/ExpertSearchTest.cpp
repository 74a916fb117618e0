// The expert computer: its launches played to the end of their move on replicas, the replies
// it weighs, and a choice that is the same on any number of threads.
// Labels: threaded
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "computer/SearchScenarios.h"
#include "match/ComputerSearch.h"
#include "match/ExpertSearch.h"
#include "match/SearchPool.h"

namespace {

using Pitch = ComputerSearch::Pitch;
using Rules = ComputerSearch::Rules;

constexpr float kDt = 1.0f / 30.0f;

Rules expertRules(bool kickOff) {
  Rules rules = Rules::quickMatch(Expert, false);
  rules.kickOff = kickOff;
  return rules;
}

/// The launch the search filed, played again to the end of its move on a fresh replica.
ExpertSearch::Ending playChoice(const ComputerSearch::Result& r, const Pitch& pitch) {
  ComputerSearch::ReplicaWorld replica(scenarios::shapes(), pitch);
  return ExpertSearch::play(replica, r.last, kDt, ExpertSearch::moveSteps(kDt), pitch);
}

}  // namespace

TEST(ComputerSearchExpert, TheChoiceIsTheSameOnOneTwoAndEightThreads) {
  const std::vector<Pitch> played = scenarios::readPositions(scenarios::playedPositionsFile());
  ASSERT_GE(played.size(), 300u);
  const Pitch pitches[] = {scenarios::midfield(), scenarios::ballNearRightGoal(), played[17], played[230]};
  SearchPool two(2), eight(8);
  ComputerSearch one(&scenarios::shapes());
  one.setThreads(1);
  ComputerSearch onTwo(&scenarios::shapes());
  onTwo.setPool(&two);
  onTwo.setThreads(2);
  ComputerSearch onEight(&scenarios::shapes());
  onEight.setPool(&eight);
  onEight.setThreads(8);
  for (size_t p = 0; p < 4; ++p) {
    const auto expected = one.search(expertRules(false), pitches[p], kDt, nullptr);
    EXPECT_GT(expected.trials, 250) << "position " << p;
    for (const ComputerSearch* search : {&onTwo, &onEight}) {
      const auto got = search->search(expertRules(false), pitches[p], kDt, nullptr);
      EXPECT_TRUE(scenarios::sameChoice(expected, got))
          << "position " << p << ", " << search->threads() << " threads\n one thread: " << scenarios::describe(expected)
          << "\n pooled:     " << scenarios::describe(got);
    }
  }
}

TEST(ComputerSearchExpert, ItScoresWhenItCanAndAtAKickOffNeverPutsTheBallInAGoal) {
  ComputerSearch search(&scenarios::shapes());
  const Pitch nearGoal = scenarios::ballNearLeftGoal();
  const auto goal = search.search(expertRules(false), nearGoal, kDt, nullptr);
  ASSERT_GT(goal.indexScore, 0) << scenarios::describe(goal);
  EXPECT_TRUE(playChoice(goal, nearGoal).intoLeftGoal) << "the whole ball over side 1's line";

  // A goal at a kick-off is a foul: the kick-off is one of the few best that leave no goal to
  // the reply, drawn from the match's numbers.
  const Pitch kickOff = scenarios::kickOff();
  for (long seed = 1; seed <= 6; ++seed) {
    srand48(seed);
    const auto r = search.search(expertRules(true), kickOff, kDt, nullptr);
    ASSERT_GT(r.indexMiddle, 0) << "the kick-off disc is filed as the screens keep it: " << scenarios::describe(r);
    EXPECT_EQ(0, r.indexScore + r.indexNear + r.indexFar) << scenarios::describe(r);
    const ExpertSearch::Ending e = playChoice(r, kickOff);
    EXPECT_FALSE(e.intoLeftGoal || e.intoRightGoal) << "seed " << seed;
  }
}

TEST(ComputerSearchExpert, ItLeavesNoGoalToTheReplyWhenSomeShotsWould) {
  // A played position with no goal for side 2, where five of the six most promising launches
  // (the ball nearest side 1's goal) leave side 1 a goal.
  const std::vector<Pitch> played = scenarios::readPositions(scenarios::playedPositionsFile());
  ASSERT_GE(played.size(), 300u);
  const Pitch pitch = played[25];
  SearchPool pool(4);
  const ExpertSearch expert(scenarios::shapes(), pool, 4);
  const auto ranked = expert.rank(pitch, kDt, false);
  ASSERT_FALSE(ranked.empty());
  int conceding = 0;
  for (const auto& r : ranked) conceding += r.lookedAhead && r.scoringReplies > 0;
  EXPECT_GE(conceding, 3) << "launches looked at that leave side 1 a goal";
  ASSERT_TRUE(ranked[0].safe()) << "value " << ranked[0].value;
  // Every reply Hard would try from where the choice leaves the bodies, played to its end.
  const Pitch after = ranked[0].ending.after;
  ComputerSearch::ReplicaWorld replica(scenarios::shapes(), after);
  for (const auto& reply : ExpertSearch::replies(after)) {
    EXPECT_FALSE(ExpertSearch::play(replica, reply, kDt, ExpertSearch::moveSteps(kDt), after).intoRightGoal)
        << "disc " << reply.disc << " (" << reply.velocity.x << ", " << reply.velocity.y << ") scores";
  }
}

TEST(ComputerSearchExpert, RepliesAreHardsLaunchesFromSideOnesEnd) {
  for (const scenarios::Scenario& s : scenarios::typical()) {
    const auto replies = ExpertSearch::replies(s.pitch);
    EXPECT_EQ(ComputerSearch::candidates(Hard, ComputerSearch::mirrored(s.pitch)).size(), replies.size()) << s.name;
    for (const auto& r : replies) {
      ASSERT_GE(r.disc, 0) << s.name;
      ASSERT_LE(r.disc, 4) << s.name;
      EXPECT_EQ(s.pitch.discs[r.disc].x, r.from.x) << s.name;
      EXPECT_NEAR(ComputerSearch::kLaunchSpeed, r.velocity.Length(), 1e-3f) << s.name;
    }
  }
}

TEST(ComputerSearchExpert, ALaunchIsPlayedUntilEveryBodyHasStoppedAsOnThePitch) {
  const Pitch pitch = scenarios::midfield();
  const auto list = ExpertSearch::candidates(pitch);
  ASSERT_GT(list.size(), ComputerSearch::candidates(Hard, pitch).size() + 150);
  ComputerSearch::ReplicaWorld replica(scenarios::shapes(), pitch);
  for (size_t i = 0; i < list.size(); i += 37) {
    const auto e = ExpertSearch::play(replica, list[i], kDt, ExpertSearch::moveSteps(kDt), pitch);
    if (e.intoLeftGoal || e.intoRightGoal || e.steps == ExpertSearch::moveSteps(kDt)) continue;
    // Stopped early: the match's slow-body rules have brought every disc to rest.
    for (int d = 0; d < 10; ++d) EXPECT_EQ(0.0f, replica.disc(d)->GetLinearVelocity().Length()) << "launch " << i;
    EXPECT_LT(replica.ball()->GetLinearVelocity().Length(), 1.5f) << "launch " << i;
    EXPECT_EQ(e.after.ball.x, replica.ball()->GetPosition().x * 32.0f) << "launch " << i;
  }
}
