// Killed at random moments while it creates seasons and writes matchdays and results, the
// league is always the last committed state or the batch in flight in full, never half of one.
// (bench_league_crash runs the same scenario 1,000 times.)
#include "competition/LeagueCrashScenario.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(LeagueCrash, EveryKillLeavesTheLastCommittedStateOrTheBatchInFlightWhole) {
  TempFolder folder;
  LogCapture log;
  eng::Store::getInstance()->close();
  std::mt19937 random(20240611u);
  // Up to 60 ms reaches well into a season: a batch takes a few milliseconds with its fsync.
  std::uniform_int_distribution<long> delay(0, 60000);
  int landed = 0, lost = 0;
  for (int kill = 0; kill < 16; ++kill) {
    const leaguecrash::Outcome outcome =
        leaguecrash::killOnce(folder.path(), static_cast<uint32_t>(random()), delay(random));
    ASSERT_EQ("", outcome.problem) << "kill " << kill << "\n" << ::testing::PrintToString(log.lines());
    if (outcome.inFlight != leaguecrash::kNoBatch) (outcome.inFlightLanded ? landed : lost) += 1;
  }
  RecordProperty("batches_in_flight_landed", landed);
  RecordProperty("batches_in_flight_lost", lost);
}

}  // namespace
