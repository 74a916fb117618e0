// How long the statistics screen takes to open (the career read from a real settings file,
// its summary worked out and its layer built) with 10,000 stored matches, against the league
// standings' layer with its 20 clubs on the same file, the screen a player opens most: the
// ratio says what a long career costs beside it, and the target is under 50 ms. Also timed
// with no match stored (the layout alone) and with 1,000. A Google Benchmark program:
//   build/<dir>/bench/bench_statistics_screen [--openings=N] [--benchmark_format=json ...]
// --openings: openings timed of each screen (default 30).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FreshGame.h"
#include "Samples.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "framework/BaseLayer.h"
#include "framework/BaseScreen.h"
#include "stats/StatisticsScreen.h"
#include "stats/StatsScenario.h"

namespace {

constexpr double kTargetSeconds = 0.050;

/// Times `openings` openings of the screens `make` makes: the layer built and entered (the
/// standings make their rows in sight as the table enters), then taken down.
template <typename Make>
bench::Samples timeOpenings(int openings, Make make) {
  bench::Samples samples;
  for (int k = 0; k < openings; ++k) {
    BaseScreen* screen = make();
    screen->retain();
    BaseLayer* layer = nullptr;
    bench::timeOnce(samples, [&]() {
      layer = screen->onCreateLayer();
      layer->retain();
      layer->onEnter();
    });
    layer->onExit();
    layer->release();
    screen->onDestroy();
    screen->release();
  }
  return samples;
}

struct Timed {
  const char* name;
  bench::Samples samples;
};

struct Run {
  bench::Samples standings;
  std::vector<Timed> statistics;
};

void report(benchmark::State& state, const Run* run, const Timed* timed) {
  const std::vector<double>& seconds = timed->samples.seconds();
  size_t next = 0;
  for (auto _ : state) state.SetIterationTime(seconds[next++]);
  timed->samples.report(state, "", "ms");
  const double baseline = run->standings.median();
  state.counters["ratio_to_standings"] = baseline > 0 ? timed->samples.median() / baseline : 0.0;
  state.counters["p99_under_50ms"] = timed->samples.percentile(0.99) < kTargetSeconds ? 1.0 : 0.0;
}

void registerBenchmarks(const Run& run) {
  benchmark::RegisterBenchmark("LeagueStandings/layer_20_clubs", [&run](benchmark::State& state) {
    const std::vector<double>& seconds = run.standings.seconds();
    size_t next = 0;
    for (auto _ : state) state.SetIterationTime(seconds[next++]);
    run.standings.report(state, "", "ms");
  })->UseManualTime()->Iterations(static_cast<benchmark::IterationCount>(run.standings.size()))->Unit(benchmark::kMillisecond);
  for (const Timed& timed : run.statistics) {
    benchmark::RegisterBenchmark(timed.name, report, &run, &timed)
        ->UseManualTime()
        ->Iterations(static_cast<benchmark::IterationCount>(timed.samples.size()))
        ->Unit(benchmark::kMillisecond);
  }
}

Run measure(int openings) {
  Run run;
  LeagueScenario::write(20, 3);
  run.standings = timeOpenings(openings, [] { return PremierLeagueListScoreScreen::create(); });
  auto statistics = [] { return StatisticsScreen::create(); };
  run.statistics.push_back({"StatisticsScreen/open_0_matches", timeOpenings(openings, statistics)});
  StatsScenario::writeCareer(1000, 1);
  run.statistics.push_back({"StatisticsScreen/open_1000_matches", timeOpenings(openings, statistics)});
  StatsScenario::writeCareer(9000, 2);
  run.statistics.push_back({"StatisticsScreen/open_10000_matches", timeOpenings(openings, statistics)});
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int openings = static_cast<int>(bench::takeOption(argc, argv, "openings", 30));
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  eng::setLogQuiet(true);
  const int status = bench::inFreshGame("brimzel-statistics", [&] {
    const Run run = measure(openings);
    benchmark::AddCustomContext("settings_file", eng::Store::getInstance()->path());
    registerBenchmarks(run);
    benchmark::RunSpecifiedBenchmarks();
  });
  benchmark::Shutdown();
  return status;
}
