// The championship's writes under a kill at a random moment, shared by the crash test and its
// benchmark: a child process plays championships through the same store batches the screens
// use (new championship, matchday, result, new stage, end), announcing down a pipe the state
// each batch is about to commit and confirming it once committed; the parent kills it without
// warning, then checks the file and that the championship reads back as exactly the last
// confirmed state or the announced one, and passes every check of a stored championship.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>

#include "competition/championship/ChampionshipScenario.h"
#include "competition/CrashHarness.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace championshipcrash {

/// The kind confirmed once the store is open (not one of championship::Batch).
constexpr int32_t kOpened = -2;

using crashharness::send;

/// The championship and the number of career rows, the finished matches, as one digest.
inline uint64_t digestOf(const ChampionshipStore::Championship& c, size_t careerRows) {
  return crashharness::withCareerRows(championship::digestOf(c), careerRows);
}

/// The child: championships one after another until it is killed. The user scores half the
/// goals and gives up one match in eight, so every stage and every ending comes round; each
/// result carries its match's career row.
[[noreturn]] inline void runWriter(const std::string& folder, uint32_t seed, int pipe) {
  eng::setLogQuiet(true);
  eng::Store::getInstance()->open(folder);
  Rand48 random(seed);
  size_t rows = crashharness::careerRowsIn(folder);
  send(pipe, kOpened, true, digestOf(ChampionshipStore::read(), rows));
  auto rowsAfter = [&rows](const championship::Step& s) { return rows + (s.kind == championship::kResult ? 1 : 0); };
  for (;;) {
    const int kind = championship::playNextBatch(
        random, 8, 8, [&](const championship::Step& s) { send(pipe, s.kind, false, digestOf(s.expected, rowsAfter(s))); },
        [&](const championship::Step& s) {
          rows = rowsAfter(s);
          send(pipe, s.kind, true, digestOf(s.expected, rows));
        },
        [seed](int userGoals, int opponentGoals) {
          return crashharness::careerRowOf("championship", userGoals, opponentGoals, seed);
        });
    if (kind == championship::kNone) ::_exit(4);
  }
}

struct Outcome {
  std::string problem;          ///< "" when the store is sound and reads as it should
  int inFlight = championship::kNone;
  bool inFlightLanded = false;
  int batchesConfirmed = 0;
  int stage = 0;                ///< the stage the store was left in
};

/// Starts a writer on `folder`, kills it after `killAfterMicroseconds` and checks the store.
/// The calling process must have the store closed (no connection may cross the fork).
inline Outcome killOnce(const std::string& folder, uint32_t seed, long killAfterMicroseconds) {
  const crashharness::Kill kill = crashharness::killWriter(
      folder, [&folder, seed](int pipe) { runWriter(folder, seed, pipe); }, killAfterMicroseconds, kOpened,
      championship::kNone);
  Outcome outcome;
  outcome.problem = kill.problem;
  outcome.inFlight = kill.inFlight;
  outcome.batchesConfirmed = kill.batchesConfirmed;
  if (!outcome.problem.empty()) return outcome;

  eng::Store* store = eng::Store::getInstance();
  store->open(folder);
  const ChampionshipStore::Championship now = ChampionshipStore::read();
  const size_t rows = crashharness::careerRowsIn(folder);
  store->close();
  outcome.stage = now.roundTable;
  if (!kill.opened) return outcome;
  const std::string during = std::string(championship::batchName(outcome.inFlight));
  const std::string problem = ChampionshipStore::check(now);
  if (!problem.empty()) {
    outcome.problem = "after a kill during " + during + ": " + problem;
    return outcome;
  }
  const uint64_t digest = digestOf(now, rows);
  outcome.inFlightLanded = outcome.inFlight != championship::kNone && digest == kill.announced;
  if (digest != kill.confirmed && !outcome.inFlightLanded) {
    outcome.problem = "after a kill during " + during +
                      ": the championship and its " + std::to_string(rows) +
                      " career rows are neither the last committed state nor the one being committed";
  }
  return outcome;
}

}  // namespace championshipcrash
