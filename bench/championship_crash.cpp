// The championship's crash test at length: a child process plays championships through the
// real store batches and is killed without warning at a random moment, the store is reopened
// and checked (integrity, the championship's invariants, and that it reads as the last
// committed state or the batch in flight in full), over and over on one data folder, so the
// kills land in every stage.
//   build/<you>/bench/bench_championship_crash [kills] [longest delay in ms] [seed]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "../tests/competition/ChampionshipCrashScenario.h"

int main(int argc, char** argv) {
  const auto [kills, longestMs, seed] = crashharness::argumentsOf(argc, argv, 120);
  eng::setLogQuiet(true);

  const std::string folder = crashharness::makeDataFolder("brimzel-championship-crash");
  if (folder.empty()) return 1;
  eng::Store::getInstance()->close();

  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, longestMs * 1000);
  int failures = 0, batches = 0, betweenBatches = 0;
  int inFlight[championship::kBatchKinds] = {}, landed[championship::kBatchKinds] = {};
  int leftInStage[6] = {};
  const auto begun = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kills; ++kill) {
    const championshipcrash::Outcome outcome = championshipcrash::killOnce(folder, static_cast<uint32_t>(random()), delay(random));
    batches += outcome.batchesConfirmed;
    if (outcome.inFlight == championship::kNone) {
      ++betweenBatches;
    } else {
      ++inFlight[outcome.inFlight];
      landed[outcome.inFlight] += outcome.inFlightLanded;
    }
    if (outcome.stage >= 0 && outcome.stage <= 5) ++leftInStage[outcome.stage];
    if (!outcome.problem.empty()) {
      ++failures;
      std::printf("kill %d: %s\n", kill, outcome.problem.c_str());
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  std::filesystem::remove_all(folder);

  std::printf("kills                        %d (delays 0..%ld ms, seed %u)\n", kills, longestMs, seed);
  std::printf("failures                     %d\n", failures);
  std::printf("batches committed            %d (%.1f per run)\n", batches, kills ? double(batches) / kills : 0.0);
  std::printf("killed between batches       %d\n", betweenBatches);
  for (int kind = championship::kNew; kind < championship::kBatchKinds; ++kind) {
    std::printf("killed during %-16s %d (landed whole %d, not at all %d)\n", championship::batchName(kind),
                inFlight[kind], landed[kind], inFlight[kind] - landed[kind]);
  }
  std::printf("store left in stage 0..5     %d %d %d %d %d %d\n", leftInStage[0], leftInStage[1], leftInStage[2],
              leftInStage[3], leftInStage[4], leftInStage[5]);
  std::printf("time                         %.1f s in all\n", wall);
  return failures == 0 ? 0 : 1;
}
