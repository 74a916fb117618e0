// The search resets one replica from trial to trial; that moves every body bit for bit as a
// replica built anew for each trial, whatever the Box2D it runs on keeps between trials.
// Labels: threaded
#include <gtest/gtest.h>

#include <vector>

#include "computer/SearchScenarios.h"
#include "computer/TrialTrace.h"

TEST(ReplicaReset, EveryTrialMovesAsInANewReplica) {
  const std::vector<ComputerSearch::Pitch> played = scenarios::readPositions(scenarios::playedPositionsFile());
  std::vector<ComputerSearch::Pitch> pitches;
  for (size_t p = 0; p < played.size(); p += 3) pitches.push_back(played[p]);
  ASSERT_GE(pitches.size(), 100u);
  for (float dt : {trialtrace::kDt, trialtrace::kWindowDt}) {
    EXPECT_EQ(trialtrace::trace(scenarios::shapes(), pitches, dt, trialtrace::Worlds::New),
              trialtrace::trace(scenarios::shapes(), pitches, dt, trialtrace::Worlds::Reset))
        << "step " << dt;
  }
}
