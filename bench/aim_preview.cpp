// Time of the aim preview's path: one first contact worked out on a replica of the pitch, as the
// match does at the end of a frame whenever the aim or the pitch has changed (while a finger
// drags, every frame). Every disc of side 1 at full speed towards the ball, and at half speed
// a quarter turn off it, on the typical positions and 60 random ones, on the real quick match
// run headless. A Google Benchmark program:
//   build/<you>/bench/bench_aim_preview [--repetitions=N] [--benchmark_format=json ...]
// --repetitions: passes over the positions (default 3).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "../tests/computer/HeadlessMatch.h"
#include "../tests/computer/SearchScenarios.h"
#include "QuickMatchRun.h"
#include "Samples.h"
#include "match/MatchAimPreview.h"
#include "match/MatchClock.h"

namespace {

int gRepetitions = 3;
PlayWithComScreen* gMatch = nullptr;

std::vector<ComputerSearch::Pitch> pitches() {
  std::vector<ComputerSearch::Pitch> list;
  for (const auto& s : scenarios::typical()) list.push_back(s.pitch);
  for (uint32_t seed = 1; seed <= 60; ++seed) list.push_back(scenarios::randomPitch(seed));
  return list;
}

/// The launch a drag would give: `speed` (m/s) from the disc towards the ball turned by `turn`.
b2Vec2 launchOf(const ComputerSearch::Pitch& pitch, int disc, float speed, float turn) {
  const b2Vec2 d = pitch.ball - pitch.discs[disc];
  const float a = std::atan2(d.y, d.x) + turn;
  return b2Vec2(speed * std::cos(a), speed * std::sin(a));
}

void firstContacts(benchmark::State& state, float speed, float turn) {
  const std::vector<ComputerSearch::Pitch> list = pitches();
  const int steps = static_cast<int>(std::ceil(3.0f / MatchClock::kStepTime));
  bench::Samples paths;
  double stepsRun = 0, contacts = 0;
  size_t next = 0;
  for (auto _ : state) {
    const ComputerSearch::Pitch& pitch = list[(next / 5) % list.size()];
    const int disc = static_cast<int>(next % 5);
    if (disc == 0) headless::placePitch(gMatch, pitch);
    ++next;
    MatchAimPreview::Path path;
    const double seconds = bench::secondsOf([&]() {
      path = MatchAimPreview::firstContact(scenarios::shapes(), *probe(gMatch).mWorld, probe(gMatch).mPlayerBodies,
                                           probe(gMatch).mBallBody, disc, launchOf(pitch, disc, speed, turn),
                                           MatchClock::kStepTime, steps);
    });
    paths.add(seconds);
    state.SetIterationTime(seconds);
    stepsRun += path.contact.steps;
    contacts += path.contact.found ? 1 : 0;
  }
  paths.report(state, "", "us");
  state.counters["steps"] = benchmark::Counter(stepsRun, benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gRepetitions = static_cast<int>(bench::takeOption(argc, argv, "repetitions", gRepetitions));
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  return bench::withQuickMatch(Normal, gMatch, [] {
    const int shots = static_cast<int>(pitches().size()) * 5 * gRepetitions;
    benchmark::RegisterBenchmark("FirstContact/full_speed_at_the_ball", firstContacts, 46.875f, 0.0f)
        ->UseManualTime()
        ->Iterations(shots)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FirstContact/half_speed_turned", firstContacts, 23.4375f, 1.5707963f)
        ->UseManualTime()
        ->Iterations(shots)
        ->Unit(benchmark::kMicrosecond);
  });
}
