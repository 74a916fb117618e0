// Killed at random moments while it plays championships (new ones, matchdays, results, new
// stages, ends), the store always holds the last committed championship or the batch in flight
// in full, and it passes every check of a stored championship.
// (bench_championship_crash runs the same scenario 1,000 times.)
#include "competition/ChampionshipCrashScenario.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ChampionshipCrash, EveryKillLeavesTheLastCommittedStateOrTheBatchInFlightWhole) {
  TempFolder folder;
  LogCapture log;
  eng::Store::getInstance()->close();
  std::mt19937 random(20261223u);
  // Up to 80 ms reaches well into a championship: a batch takes a few milliseconds.
  std::uniform_int_distribution<long> delay(0, 80000);
  int batches = 0;
  for (int kill = 0; kill < 16; ++kill) {
    const championshipcrash::Outcome outcome = championshipcrash::killOnce(folder.path(), static_cast<uint32_t>(random()), delay(random));
    ASSERT_EQ("", outcome.problem) << "kill " << kill << "\n" << ::testing::PrintToString(log.lines());
    batches += outcome.batchesConfirmed;
  }
  RecordProperty("batches_committed", batches);
}

}  // namespace
