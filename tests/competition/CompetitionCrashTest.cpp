// Killed at random moments while it writes a competition (the league: new seasons, matchdays,
// results, "New"; the championship: new ones, matchdays, results, new stages, ends), the store
// always holds the last committed state or the batch in flight in full, never half of one, and
// it passes every check of a stored competition.
// (bench_league_crash and bench_championship_crash run the same scenarios 1,000 times.)
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "competition/ChampionshipCrashScenario.h"
#include "competition/LeagueCrashScenario.h"

namespace {

/// What a kill left, whichever competition was being written.
struct KillOutcome {
  std::string problem;  ///< "" when the store is sound and reads as it should
  bool inFlight = false;
  bool inFlightLanded = false;
  int batchesConfirmed = 0;
};

KillOutcome killLeagueWriter(const std::string& folder, uint32_t seed, long killAfterMicroseconds) {
  const leaguecrash::Outcome o = leaguecrash::killOnce(folder, seed, killAfterMicroseconds);
  return {o.problem, o.inFlight != leaguecrash::kNoBatch, o.inFlightLanded, o.batchesConfirmed};
}

KillOutcome killChampionshipWriter(const std::string& folder, uint32_t seed, long killAfterMicroseconds) {
  const championshipcrash::Outcome o = championshipcrash::killOnce(folder, seed, killAfterMicroseconds);
  return {o.problem, o.inFlight != championship::kNone, o.inFlightLanded, o.batchesConfirmed};
}

struct CrashCase {
  const char* name;
  KillOutcome (*killOnce)(const std::string& folder, uint32_t seed, long killAfterMicroseconds);
  uint32_t seed;
  /// Kills come up to this long after the start: well into a season or a championship, since a
  /// batch takes a few milliseconds with its fsync.
  long longestMicroseconds;
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

constexpr int kKills = 16;

class CompetitionCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CompetitionCrashTest, EveryKillLeavesTheLastCommittedStateOrTheBatchInFlightWhole) {
  const CrashCase& c = GetParam();
  TempFolder folder(std::string("crash-") + c.name);
  LogCapture log;
  eng::Store::getInstance()->close();
  std::mt19937 random(c.seed);
  std::uniform_int_distribution<long> delay(0, c.longestMicroseconds);
  int landed = 0, lost = 0, batches = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const KillOutcome outcome = c.killOnce(folder.path(), static_cast<uint32_t>(random()), delay(random));
    ASSERT_EQ("", outcome.problem) << "kill " << kill << "\n" << log.dump();
    if (outcome.inFlight) (outcome.inFlightLanded ? landed : lost) += 1;
    batches += outcome.batchesConfirmed;
  }
  RecordProperty("batches_in_flight_landed", landed);
  RecordProperty("batches_in_flight_lost", lost);
  RecordProperty("batches_committed", batches);
}

INSTANTIATE_TEST_SUITE_P(Competitions, CompetitionCrashTest,
                         ::testing::Values(CrashCase{"league", &killLeagueWriter, 20240611u, 60000},
                                           CrashCase{"championship", &killChampionshipWriter, 20261223u, 80000}),
                         [](const ::testing::TestParamInfo<CrashCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
