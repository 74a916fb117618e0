// The league's crash test at length: a child process plays seasons through the real store
// batches (new season, matchday, result, "New") and is killed without warning at a random
// moment, the store is reopened and checked (integrity, the season's invariants, and that it
// reads as the last committed state or the batch in flight in full), over and over on one
// data folder, so the kills land all through several seasons.
//   build/<you>/bench/bench_league_crash [kills] [longest delay in ms] [seed]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "../tests/competition/LeagueCrashScenario.h"

int main(int argc, char** argv) {
  const auto [kills, longestMs, seed] = crashharness::argumentsOf(argc, argv, 80);
  eng::setLogQuiet(true);

  const std::string folder = crashharness::makeDataFolder("brimzel-league-crash");
  if (folder.empty()) return 1;
  eng::Store::getInstance()->close();

  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, longestMs * 1000);
  int failures = 0, batches = 0;
  int inFlight[leaguecrash::kBatchKinds] = {}, landed[leaguecrash::kBatchKinds] = {};
  int betweenBatches = 0, beforeOpening = 0;
  double seconds = 0;
  const auto begun = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kills; ++kill) {
    const leaguecrash::Outcome outcome = leaguecrash::killOnce(folder, static_cast<uint32_t>(random()), delay(random));
    seconds += outcome.secondsToKill;
    batches += outcome.batchesConfirmed;
    if (!outcome.opened) {
      ++beforeOpening;
    } else if (outcome.inFlight == leaguecrash::kNoBatch) {
      ++betweenBatches;
    } else {
      ++inFlight[outcome.inFlight];
      landed[outcome.inFlight] += outcome.inFlightLanded;
    }
    if (!outcome.problem.empty()) {
      ++failures;
      std::printf("kill %d: %s\n", kill, outcome.problem.c_str());
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  eng::Store::getInstance()->open(folder);
  const SeasonStore::League last = SeasonStore::readLeague();
  eng::Store::getInstance()->close();
  std::filesystem::remove_all(folder);

  std::printf("kills                     %d (delays 0..%ld ms, seed %u)\n", kills, longestMs, seed);
  std::printf("failures                  %d\n", failures);
  std::printf("batches committed         %d (%.1f per run)\n", batches, kills ? double(batches) / kills : 0.0);
  std::printf("killed between batches    %d\n", betweenBatches);
  for (int kind = leaguecrash::kNewSeason; kind < leaguecrash::kBatchKinds; ++kind) {
    std::printf("killed during %-15s %d (landed whole %d, not at all %d)\n", leaguecrash::batchName(kind),
                inFlight[kind], landed[kind], inFlight[kind] - landed[kind]);
  }
  std::printf("killed before opening     %d\n", beforeOpening);
  std::printf("store at the end          season %s, %d matches started\n", last.roundTable ? "stored" : "none",
              last.countMatch);
  std::printf("time                      %.1f s in all, %.1f ms a run\n", wall, kills ? 1000.0 * seconds / kills : 0.0);
  return failures == 0 ? 0 : 1;
}
