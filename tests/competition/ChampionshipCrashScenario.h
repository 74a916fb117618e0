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

/// The child: championships one after another until it is killed. The user scores half the
/// goals and gives up one match in eight, so every stage and every ending comes round.
[[noreturn]] inline void runWriter(const std::string& folder, uint32_t seed, int pipe) {
  eng::setLogQuiet(true);
  eng::Store::getInstance()->open(folder);
  Rand48 random(seed);
  send(pipe, kOpened, true, championship::digestOf(ChampionshipStore::read()));
  for (;;) {
    const int kind = championship::playNextBatch(
        random, 8, 8, [pipe](const championship::Step& s) { send(pipe, s.kind, false, championship::digestOf(s.expected)); },
        [pipe](const championship::Step& s) { send(pipe, s.kind, true, championship::digestOf(s.expected)); });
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
  store->close();
  outcome.stage = now.roundTable;
  if (!kill.opened) return outcome;
  const std::string during = std::string(championship::batchName(outcome.inFlight));
  const std::string problem = ChampionshipStore::check(now);
  if (!problem.empty()) {
    outcome.problem = "after a kill during " + during + ": " + problem;
    return outcome;
  }
  const uint64_t digest = championship::digestOf(now);
  outcome.inFlightLanded = outcome.inFlight != championship::kNone && digest == kill.announced;
  if (digest != kill.confirmed && !outcome.inFlightLanded) {
    outcome.problem = "after a kill during " + during +
                      ": the championship is neither the last committed state nor the one being committed";
  }
  return outcome;
}

}  // namespace championshipcrash
