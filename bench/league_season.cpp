// What the league's store work costs on a real settings file: creating a season (the set-up's
// shuffle and its one batch), a matchday (the other fixtures and its batch) and a match's result,
// each timed with the store transactions it took; and how long the standings screen takes to
// build its layer with the 20 clubs (the store read, the sort and the rows in sight). The
// seasons are played once, in that order, before the benchmarks report them. A Google
// Benchmark program:
//   build/<dir>/bench/bench_league_season [--seasons=N] [--benchmark_format=json ...]
// --seasons: seasons played (default 20).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "Samples.h"
#include "competition/league/LeagueMatchday.h"
#include "competition/league/LeagueRules.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "competition/Rand48.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "framework/BaseLayer.h"

namespace {

/// One step's times and the store transactions it took in all.
struct Series {
  bench::Samples samples;
  long transactions = 0;
};

struct Played {
  Series create, matchday, result, standings;
};

/// Times `work`, adding its time and the transactions it committed to `series`.
template <typename Work>
void timeStep(Series& series, Work&& work) {
  eng::Store* store = eng::Store::getInstance();
  const long before = store->transactionCount();
  bench::timeOnce(series.samples, work);
  series.transactions += store->transactionCount() - before;
}

void playMatchdays(Played& played, Rand48& random) {
  for (int n = 0; n < LeagueRules::kMatches; ++n) {
    const SeasonStore::League league = SeasonStore::readLeague();
    const int user = LeagueRules::indexOfId(league.clubs, league.myId);
    const int opponent = league.clubs[LeagueRules::opponentIndex(league.countMatch, user)].mId;
    LeagueMatchday day;
    timeStep(played.matchday, [&]() {
      day.start(league, league.myId, opponent);
      day.playOtherFixtures(random);
      day.commit();
    });
    timeStep(played.result, [&]() { day.commitResult(random.below(2) == 1); });
  }
}

void buildStandings(Played& played) {
  for (int k = 0; k < 5; ++k) {
    PremierLeagueListScoreScreen* screen = PremierLeagueListScoreScreen::create();
    screen->retain();
    BaseLayer* layer = nullptr;
    timeStep(played.standings, [&]() {
      layer = screen->onCreateLayer();
      layer->retain();
      layer->onEnter();  // the rows in sight are made as the table enters the scene
    });
    layer->onExit();
    layer->release();
    screen->onDestroy();
    screen->release();
  }
}

Played playSeasons(int seasons) {
  Played played;
  Rand48 random(1);
  for (int s = 0; s < seasons; ++s) {
    timeStep(played.create, [&]() {
      std::vector<ClubRecord> clubs = LeagueRules::allClubs();
      LeagueRules::shuffle(clubs, random);
      SeasonStore::commitNewLeague(clubs, s % LeagueRules::kClubs);
    });
    playMatchdays(played, random);
    buildStandings(played);
  }
  return played;
}

/// Hands the library the times already taken, one per iteration.
void report(benchmark::State& state, const Series* series) {
  const std::vector<double>& seconds = series->samples.seconds();
  size_t next = 0;
  for (auto _ : state) state.SetIterationTime(seconds[next++]);
  series->samples.report(state, "", "ms");
  state.counters["max_ms"] = series->samples.percentile(1.0) * 1e3;
  state.counters["transactions_per_run"] =
      seconds.empty() ? 0.0 : static_cast<double>(series->transactions) / static_cast<double>(seconds.size());
}

void registerBenchmarks(const Played& played) {
  const struct {
    const char* name;
    const Series* series;
  } steps[] = {{"LeagueStore/new_season", &played.create},
               {"LeagueStore/matchday_other_fixtures", &played.matchday},
               {"LeagueStore/match_result", &played.result},
               {"LeagueStandings/layer_20_clubs", &played.standings}};
  for (const auto& step : steps) {
    if (step.series->samples.size() == 0) continue;
    benchmark::RegisterBenchmark(step.name, report, step.series)
        ->UseManualTime()
        ->Iterations(static_cast<benchmark::IterationCount>(step.series->samples.size()))
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int seasons = static_cast<int>(bench::takeOption(argc, argv, "seasons", 20));
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  eng::setLogQuiet(true);
  const int status = bench::inFreshGame("brimzel-league-season", [&] {
    const Played played = playSeasons(seasons);
    benchmark::AddCustomContext("settings_file", eng::Store::getInstance()->path());
    registerBenchmarks(played);
    benchmark::RunSpecifiedBenchmarks();
  });
  benchmark::Shutdown();
  return status;
}
