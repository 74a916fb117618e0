// Time of one whole computer search per level, on the real quick match run headless: the
// trials in the live world one after another, and on replica worlds over 1..8 threads, with the
// median, p99 and maximum per level (the frame is 16.7 ms) and the speed-up of the threads; and
// how often the live world and the replicas choose the same shot. A Google Benchmark program:
//   build/<you>/bench/bench_computer_search [--repetitions=N] [--benchmark_format=json ...]
// --repetitions: passes over the typical positions per level and mode (default 15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "../tests/computer/SearchScenarios.h"
#include "QuickMatchRun.h"
#include "Samples.h"

namespace {

struct LevelCase {
  const char* name;
  ComputerSearch::Rules rules;
};

// Normal is timed on its turns without goals looked for: every trial is made, its slowest case.
const LevelCase kLevels[] = {
    {"Easy", ComputerSearch::Rules::quickMatch(Easy, false)},
    {"Normal", ComputerSearch::Rules::quickMatch(Normal, true)},
    {"Hard", ComputerSearch::Rules::quickMatch(Hard, false)},
};

int gRepetitions = 15;
PlayWithComScreen* gMatch = nullptr;
std::map<std::string, double> gOneThreadMedian;  // s, by level

double timeOne(PlayWithComScreen* match, const ComputerSearch::Pitch& pitch, const ComputerSearch::Rules& rules,
               ComputerSearch::Result* result) {
  headless::placePitch(match, pitch);
  srand48(1);
  return bench::secondsOf([&]() { *result = match->computerSearch().search(rules, pitch, match->mDeltaTime, match); });
}

/// Whole searches of one level over the typical positions, in the live world (threads 0) or
/// on replicas over `threads` threads.
void wholeSearches(benchmark::State& state, const LevelCase* level, int threads) {
  gMatch->computerSearch().setThreads(threads);
  const std::vector<scenarios::Scenario> typical = scenarios::typical();
  bench::Samples searches;
  ComputerSearch::Result result;
  size_t next = 0;
  for (auto _ : state) {
    const double seconds = timeOne(gMatch, typical[next++ % typical.size()].pitch, level->rules, &result);
    searches.add(seconds);
    state.SetIterationTime(seconds);
  }
  gMatch->computerSearch().setThreads(ComputerSearch::defaultThreads());
  searches.report(state, "", "ms");
  state.counters["max_ms"] = searches.percentile(1.0) * 1e3;
  if (threads == 1) gOneThreadMedian[level->name] = searches.median();
  const auto oneThread = gOneThreadMedian.find(level->name);
  if (threads > 1 && oneThread != gOneThreadMedian.end() && searches.median() > 0.0) {
    state.counters["speed_up"] = oneThread->second / searches.median();
  }
}

/// The typical positions and 60 random ones.
std::vector<ComputerSearch::Pitch> agreementPitches() {
  std::vector<ComputerSearch::Pitch> pitches;
  for (const auto& s : scenarios::typical()) pitches.push_back(s.pitch);
  for (uint32_t seed = 1; seed <= 60; ++seed) pitches.push_back(scenarios::randomPitch(seed));
  return pitches;
}

/// Same choice in the live world and on replicas? Live trials inherit contacts and warm starts
/// from the trial before, so low float bits can differ and now and then a choice too.
void liveAgainstReplicas(benchmark::State& state, const LevelCase* level) {
  const std::vector<ComputerSearch::Pitch> pitches = agreementPitches();
  int same = 0;
  for (auto _ : state) {
    same = 0;
    const double seconds = bench::secondsOf([&]() {
      for (const auto& pitch : pitches) {
        ComputerSearch::Result live, replica;
        gMatch->computerSearch().setThreads(0);
        timeOne(gMatch, pitch, level->rules, &live);
        gMatch->computerSearch().setThreads(8);
        timeOne(gMatch, pitch, level->rules, &replica);
        same += scenarios::sameChoice(live, replica);
      }
    });
    state.SetIterationTime(seconds);
  }
  gMatch->computerSearch().setThreads(ComputerSearch::defaultThreads());
  state.counters["positions"] = static_cast<double>(pitches.size());
  state.counters["same_choice"] = same;
}

/// Hard's trials one by one: the ball's end point in the live world and on a fresh replica.
void hardTrialsOneByOne(benchmark::State& state) {
  int trials = 0, identical = 0;
  double worst = 0;
  for (auto _ : state) {
    trials = identical = 0;
    worst = 0;
    const double seconds = bench::secondsOf([&]() {
      for (const auto& pitch : agreementPitches()) {
        headless::placePitch(gMatch, pitch);
        ComputerSearch::ReplicaWorld replica(scenarios::shapes(), pitch);
        for (const auto& c : ComputerSearch::candidates(Hard, pitch)) {
          const auto a = ComputerSearch::runTrial(*gMatch, c, gMatch->mDeltaTime, true, pitch);
          const auto b = ComputerSearch::runTrial(replica, c, gMatch->mDeltaTime, true, pitch);
          trials += 1;
          identical += a.ballX == b.ballX && a.steps == b.steps;
          worst = std::max(worst, static_cast<double>(std::fabs(a.ballX - b.ballX)));
        }
      }
    });
    state.SetIterationTime(seconds);
  }
  state.counters["trials"] = trials;
  state.counters["ball_end_identical"] = identical;
  state.counters["largest_gap_units"] = worst;
}

void registerBenchmarks() {
  const auto searches = static_cast<benchmark::IterationCount>(gRepetitions * scenarios::typical().size());
  const int threadCounts[] = {0, 1, 2, 4, 8};
  for (const LevelCase& level : kLevels) {
    for (int threads : threadCounts) {
      const std::string mode = threads == 0 ? "live_world" : "replicas:" + std::to_string(threads);
      benchmark::RegisterBenchmark(("Search/" + std::string(level.name) + "/" + mode).c_str(), wholeSearches,
                                   &level, threads)
          ->UseManualTime()
          ->Iterations(searches)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const LevelCase& level : kLevels) {
    benchmark::RegisterBenchmark(("LiveAgainstReplicas/" + std::string(level.name)).c_str(), liveAgainstReplicas,
                                 &level)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("HardTrialsOneByOne", hardTrialsOneByOne)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gRepetitions = static_cast<int>(bench::takeOption(argc, argv, "repetitions", gRepetitions));
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  return bench::withQuickMatch(Hard, gMatch, [] {
    benchmark::AddCustomContext("trial_step_s", std::to_string(gMatch->mDeltaTime));
    benchmark::AddCustomContext("hardware_threads", std::to_string(std::thread::hardware_concurrency()));
    registerBenchmarks();
  });
}
