// The search resets one replica from trial to trial; that moves every body bit for bit as a
// replica built anew for each trial, whatever the Box2D it runs on keeps between trials.
// Labels: threaded
// Runs long
#include <gtest/gtest.h>

#include <vector>

#include "computer/SearchScenarios.h"
#include "computer/TrialTrace.h"

namespace {

// One test per step length, so the two traces run side by side.
class ReplicaReset : public ::testing::TestWithParam<float> {};

TEST_P(ReplicaReset, EveryTrialMovesAsInANewReplica) {
  const std::vector<ComputerSearch::Pitch> played = scenarios::readPositions(scenarios::playedPositionsFile());
  std::vector<ComputerSearch::Pitch> pitches;
  for (size_t p = 0; p < played.size(); p += 3) pitches.push_back(played[p]);
  ASSERT_GE(pitches.size(), 100u);
  const float dt = GetParam();
  EXPECT_EQ(trialtrace::trace(scenarios::shapes(), pitches, dt, trialtrace::Worlds::New),
            trialtrace::trace(scenarios::shapes(), pitches, dt, trialtrace::Worlds::Reset))
      << "step " << dt;
}

INSTANTIATE_TEST_SUITE_P(StepLengths, ReplicaReset, ::testing::Values(trialtrace::kDt, trialtrace::kWindowDt));

}  // namespace
