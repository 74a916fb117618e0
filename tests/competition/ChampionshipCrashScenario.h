// The championship's writes under a kill at a random moment, shared by the crash test and its
// benchmark: a child process plays championships through the same store batches the screens
// use (new championship, matchday, result, new stage, end), announcing down a pipe the state
// each batch is about to commit and confirming it once committed; the parent kills it without
// warning, then checks the file and that the championship reads back as exactly the last
// confirmed state or the announced one, and passes every check of a stored championship.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "competition/ChampionshipScenario.h"
#include "competition/LeagueCrashScenario.h"

namespace championshipcrash {

struct Message {
  int32_t kind;       ///< championship::Batch, or -2 once the store is open
  int32_t confirmed;  ///< 0: about to commit; 1: committed
  uint64_t digest;    ///< of the championship as it reads after the batch
};
constexpr int32_t kOpened = -2;

inline void send(int pipe, int kind, bool confirmed, uint64_t digest) {
  Message message{kind, confirmed ? 1 : 0, digest};
  if (::write(pipe, &message, sizeof message) != sizeof message) ::_exit(3);
}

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
  Outcome outcome;
  int fds[2];
  if (::pipe(fds) != 0) {
    outcome.problem = "no pipe";
    return outcome;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    outcome.problem = "no fork";
    return outcome;
  }
  if (child == 0) {
    ::close(fds[0]);
    runWriter(folder, seed, fds[1]);
  }
  ::close(fds[1]);
  std::thread killer([child, killAfterMicroseconds]() {
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
    ::kill(child, SIGKILL);
  });
  Message message{};
  uint64_t confirmed = 0, announced = 0;
  bool opened = false;
  while (::read(fds[0], &message, sizeof message) == sizeof message) {
    if (message.confirmed) {
      confirmed = message.digest;
      opened = true;
      outcome.inFlight = championship::kNone;
      if (message.kind != kOpened) ++outcome.batchesConfirmed;
    } else {
      announced = message.digest;
      outcome.inFlight = message.kind;
    }
  }
  killer.join();
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    outcome.problem = "the writer ended with status " + std::to_string(status) + " instead of being killed";
    return outcome;
  }
  if (opened) outcome.problem = leaguecrash::integrityOf(folder + "/settings.db");
  if (!outcome.problem.empty()) return outcome;

  eng::Store* store = eng::Store::getInstance();
  store->open(folder);
  const ChampionshipStore::Championship now = ChampionshipStore::read();
  store->close();
  outcome.stage = now.roundTable;
  if (!opened) return outcome;
  const std::string during = std::string(championship::batchName(outcome.inFlight));
  const std::string problem = ChampionshipStore::check(now);
  if (!problem.empty()) {
    outcome.problem = "after a kill during " + during + ": " + problem;
    return outcome;
  }
  const uint64_t digest = championship::digestOf(now);
  outcome.inFlightLanded = outcome.inFlight != championship::kNone && digest == announced;
  if (digest != confirmed && !outcome.inFlightLanded) {
    outcome.problem = "after a kill during " + during +
                      ": the championship is neither the last committed state nor the one being committed";
  }
  return outcome;
}

}  // namespace championshipcrash
