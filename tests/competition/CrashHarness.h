// The kill at a random moment that the league's and the championship's crash scenarios share:
// a child process makes a competition's store batches, announcing down a pipe the digest of
// the state each batch is about to commit and confirming it once committed; the parent kills
// it without warning, then checks the file's integrity before the store opens it again. What
// the store must then read as (the last confirmed digest, or the announced one) is the
// scenario's to check. Also the benchmarks' common start: arguments and a data folder.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Store.h"
#include "match/MatchRecord.h"
#include "stats/CareerStore.h"

namespace crashharness {

struct Message {
  int32_t kind;       ///< the scenario's batch, or its "store opened" kind
  int32_t confirmed;  ///< 0: about to commit; 1: committed
  uint64_t digest;    ///< of the competition as it reads after the batch
};

/// From the child: the writer ends (status 3) when the parent is gone.
inline void send(int pipe, int kind, bool confirmed, uint64_t digest) {
  Message message{kind, confirmed ? 1 : 0, digest};
  if (::write(pipe, &message, sizeof message) != sizeof message) ::_exit(3);
}

/// `PRAGMA integrity_check` on the file as the kill left it (before the store opens it).
inline std::string integrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return "cannot open " + file + ": " + error;
  }
  std::string answer;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      answer += text ? reinterpret_cast<const char*>(text) : "?";
    }
  } else {
    answer = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return answer == "ok" ? "" : "integrity check: " + answer;
}

/// What one kill left, as the pipe and the file tell it.
struct Kill {
  std::string problem;       ///< "" when the writer was killed and the file is sound
  int inFlight;              ///< the batch announced and not confirmed when the kill came
  uint64_t confirmed = 0;    ///< digest of the last confirmed state
  uint64_t announced = 0;    ///< digest of the last announced state
  int batchesConfirmed = 0;  ///< confirmed batches, the opening not counted
  bool opened = false;       ///< the writer had opened the store when the kill came
  double secondsToKill = 0;  ///< from the fork to the writer's end
};

/// Forks a child that runs `writer(pipe)` (which never returns), kills it after
/// `killAfterMicroseconds`, reads what it announced and confirmed, and checks the file
/// `folder`/settings.db once it has opened the store. `openedKind` is the kind the writer
/// confirms once it has opened the store, `noBatch` the kind for "no batch in flight". The
/// calling process must have the store closed (no connection may cross the fork).
template <class Writer>
Kill killWriter(const std::string& folder, Writer writer, long killAfterMicroseconds, int openedKind, int noBatch) {
  Kill kill;
  kill.inFlight = noBatch;
  int fds[2];
  if (::pipe(fds) != 0) {
    kill.problem = "no pipe";
    return kill;
  }
  const auto begun = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    kill.problem = "no fork";
    return kill;
  }
  if (child == 0) {
    ::close(fds[0]);
    writer(fds[1]);
  }
  ::close(fds[1]);
  std::thread killer([child, killAfterMicroseconds]() {
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
    ::kill(child, SIGKILL);
  });
  Message message{};
  while (::read(fds[0], &message, sizeof message) == sizeof message) {
    if (message.confirmed) {
      kill.confirmed = message.digest;
      kill.opened = true;
      kill.inFlight = noBatch;
      if (message.kind != openedKind) ++kill.batchesConfirmed;
    } else {
      kill.announced = message.digest;
      kill.inFlight = message.kind;
    }
  }
  killer.join();
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  kill.secondsToKill = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    kill.problem = "the writer ended with status " + std::to_string(status) + " instead of being killed";
    return kill;
  }
  if (kill.opened) kill.problem = integrityOf(folder + "/settings.db");
  return kill;
}

// --- the career beside a competition ------------------------------------------------------------

/// `digest` with the career's row count mixed in: a competition's state and the career's rows
/// must land together.
inline uint64_t withCareerRows(uint64_t digest, size_t rows) {
  for (int i = 0; i < 8; ++i) {
    digest ^= (rows >> (8 * i)) & 0xffu;
    digest *= 1099511628211ull;
  }
  return digest;
}

/// The career's row of a finished match of `kind` at `goals1` : `goals2`, in a batch of its own
/// (to be committed alone, or with the competition's result).
inline eng::Store::Batch careerRowOf(const char* kind, int goals1, int goals2, uint32_t seed) {
  MatchRecord record;
  record.kind = kind;
  record.level2 = 1;
  record.avatar1 = "W/Brazil.jpg";
  record.avatar2 = "L/Canada.jpg";
  record.seed = seed;
  record.ended = true;
  record.score1 = goals1;
  record.score2 = goals2;
  eng::Store::Batch batch;
  CareerStore::addRow(batch, CareerStore::matchOf(record, "2025-06-01 12:00:00"));
  return batch;
}

/// The career rows stored in `folder`'s store (open), its table opened as the game opens it.
inline size_t careerRowsIn(const std::string& folder) {
  CareerStore::prepare(folder + "/replays");
  return CareerStore::readAll().size();
}

// --- the benchmarks' common start ------------------------------------------------------------

/// `[kills] [longest delay in ms] [seed]`, with 1000 kills and seed 1 when left out.
struct Arguments {
  int kills;
  long longestMs;
  uint32_t seed;
};
inline Arguments argumentsOf(int argc, char** argv, long defaultLongestMs) {
  return Arguments{argc > 1 ? std::atoi(argv[1]) : 1000, argc > 2 ? std::atol(argv[2]) : defaultLongestMs,
                   argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1u};
}

/// A new folder in the temporary folder named `prefix`-XXXXXX, or "" (with a message) if none
/// can be made.
inline std::string makeDataFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  const char* made = ::mkdtemp(pattern.data());
  if (!made) {
    std::fprintf(stderr, "no temporary folder\n");
    return "";
  }
  return made;
}

}  // namespace crashharness
