// The frame of a benchmark program that measures within one quick match: a small headless
// game, the match started at a level, the program's benchmarks run over it, the match taken
// off at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "../tests/computer/HeadlessMatch.h"
#include "../tests/computer/SearchScenarios.h"

namespace bench {

/// Starts a quick match at `level` (also put in `match`), lets `registerAll` register the
/// benchmarks, runs them and ends the match. Returns 0, or 1 when the match did not start
/// (the reason on stderr).
inline int withQuickMatch(Level level, PlayWithComScreen*& match, const std::function<void()>& registerAll) {
  headless::Engine engine(320);
  match = engine.startMatchOrSay(level);
  if (!match) return 1;
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  headless::placePitch(match, scenarios::kickOff());
  engine.endMatch();
  return 0;
}

}  // namespace bench
