// Time of one whole computer search per level, on the real quick match run headless: the
// trials in the live world one after another, and on replica worlds over 1..8 threads.
// Reports median and maximum per level (the frame is 16.7 ms), the speed-up of the threads
// and how often the live world and the replicas choose the same shot.
//   build/<you>/bench/bench_computer_search [repetitions]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "../tests/computer/SearchScenarios.h"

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

struct Timing {
  double median = 0;
  double max = 0;
};

Timing summarise(std::vector<double> ms) {
  Timing t;
  if (ms.empty()) return t;
  std::sort(ms.begin(), ms.end());
  t.median = ms[ms.size() / 2];
  t.max = ms.back();
  return t;
}

double timeOne(PlayWithComScreen* match, const ComputerSearch::Pitch& pitch, const ComputerSearch::Rules& rules,
               ComputerSearch::Result* result) {
  headless::placePitch(match, pitch);
  srand48(1);
  const auto start = std::chrono::steady_clock::now();
  *result = match->computerSearch().search(rules, pitch, match->mDeltaTime, match);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  headless::Engine engine(320);
  PlayWithComScreen* match = engine.ready() ? engine.startMatch(Hard) : nullptr;
  if (!match) {
    std::fprintf(stderr, "the quick match did not start (assets in %s?)\n", BRIMZEL_ASSETS_DIR);
    return 1;
  }
  const std::vector<scenarios::Scenario> typical = scenarios::typical();
  std::printf("one whole search, %d repetitions of %zu positions (kick-off, midfield, ball near each goal),\n"
              "trial step %.4f s, %u hardware threads\n\n",
              repetitions, typical.size(), match->mDeltaTime, std::thread::hardware_concurrency());

  const int threadCounts[] = {0, 1, 2, 4, 8};
  std::printf("%-7s %-16s %10s %10s %9s\n", "level", "trials run in", "median ms", "max ms", "speed-up");
  for (const LevelCase& level : kLevels) {
    double oneThread = 0;
    for (int threads : threadCounts) {
      match->computerSearch().setThreads(threads);
      std::vector<double> ms;
      ComputerSearch::Result result;
      for (int r = 0; r < repetitions; ++r) {
        for (const auto& s : typical) ms.push_back(timeOne(match, s.pitch, level.rules, &result));
      }
      const Timing t = summarise(ms);
      if (threads == 1) oneThread = t.median;
      const std::string mode = threads == 0 ? "live world" : "replicas x" + std::to_string(threads);
      if (threads <= 1) {
        std::printf("%-7s %-16s %10.2f %10.2f %9s\n", level.name, mode.c_str(), t.median, t.max, "");
      } else {
        std::printf("%-7s %-16s %10.2f %10.2f %8.2fx\n", level.name, mode.c_str(), t.median, t.max,
                    oneThread / t.median);
      }
    }
  }

  // Same choice in the live world and on replicas? Live trials inherit contacts and warm
  // starts from the trial before, so low float bits can differ and now and then a choice too.
  std::vector<ComputerSearch::Pitch> pitches;
  for (const auto& s : typical) pitches.push_back(s.pitch);
  for (uint32_t seed = 1; seed <= 60; ++seed) pitches.push_back(scenarios::randomPitch(seed));
  std::printf("\nlive world against replicas, %zu positions:\n", pitches.size());
  for (const LevelCase& level : kLevels) {
    int same = 0;
    for (const auto& pitch : pitches) {
      ComputerSearch::Result live, replica;
      match->computerSearch().setThreads(0);
      timeOne(match, pitch, level.rules, &live);
      match->computerSearch().setThreads(8);
      timeOne(match, pitch, level.rules, &replica);
      same += scenarios::sameChoice(live, replica);
    }
    std::printf("  %-7s same choice in %d of %zu\n", level.name, same, pitches.size());
  }
  // Trial by trial: the ball's end point in the live world and on a fresh replica.
  int trials = 0, identical = 0;
  double worst = 0;
  for (const auto& pitch : pitches) {
    headless::placePitch(match, pitch);
    ComputerSearch::ReplicaWorld replica(scenarios::shapes(), pitch);
    for (const auto& c : ComputerSearch::candidates(Hard, pitch)) {
      const auto a = ComputerSearch::runTrial(*match, c, match->mDeltaTime, true, pitch);
      const auto b = ComputerSearch::runTrial(replica, c, match->mDeltaTime, true, pitch);
      trials += 1;
      identical += a.ballX == b.ballX && a.steps == b.steps;
      worst = std::max(worst, static_cast<double>(std::fabs(a.ballX - b.ballX)));
    }
  }
  std::printf("  Hard's trials one by one: ball's end x identical in %d of %d, largest gap %.3g units\n",
              identical, trials, worst);
  match->computerSearch().setThreads(ComputerSearch::defaultThreads());
  headless::placePitch(match, scenarios::kickOff());
  engine.endMatch();
  return 0;
}
