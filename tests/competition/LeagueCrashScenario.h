// The league's writes under a kill at a random moment, shared by the crash test and the
// 1,000-kill benchmark: a child process plays seasons through the same store batches the
// screens use (new season, matchday, result, "New"), announcing down a pipe the state each
// batch is about to commit and confirming it once committed; the parent kills it without warning,
// then checks the file and that the league reads back as exactly the last confirmed state or
// the announced one (the batch in flight either landed whole or not at all).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>

#include "competition/CrashHarness.h"
#include "competition/league/LeagueMatchday.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "competition/RecordDigest.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace leaguecrash {

/// The batches, in the order a season makes them.
enum Batch : int32_t {
  kNoBatch = -1,
  kOpened = 0,
  kNewSeason,
  kMatchday,
  kResult,
  kNewButton,
  kQuickMatchEnd,
  kBatchKinds
};
inline const char* batchName(int kind) {
  static const char* const names[] = {"opening", "new season", "matchday", "match result", "New", "quick match end"};
  return kind >= 0 && kind < kBatchKinds ? names[kind] : "none";
}

/// FNV-1a over every league key's value.
inline uint64_t digestOf(const SeasonStore::League& league) {
  RecordDigest digest;
  digest.number(league.myId);
  digest.number(league.countMatch);
  digest.number(league.roundTable);
  for (const ClubRecord& c : league.clubs) {
    digest.club(c, {c.mScore, c.mCountMatch, c.mCountGoal, c.mWin, c.mDraw, c.mLost});
  }
  return digest.value();
}

/// The league and the number of career rows, the finished matches, as one digest.
inline void send(int pipe, int kind, bool confirmed, const SeasonStore::League& state, size_t careerRows) {
  crashharness::send(pipe, kind, confirmed, crashharness::withCareerRows(digestOf(state), careerRows));
}

/// The child: seasons one after another until it is killed (or `maxBatches` have been made),
/// with the end of a quick match (its career row alone) after every other league result; each
/// league result carries its match's career row.
[[noreturn]] inline void runWriter(const std::string& folder, uint32_t seed, int pipe, int maxBatches) {
  eng::setLogQuiet(true);
  eng::Store* store = eng::Store::getInstance();
  store->open(folder);
  Rand48 random(seed);
  SeasonStore::League model = SeasonStore::readLeague();
  size_t rows = crashharness::careerRowsIn(folder);
  send(pipe, kOpened, true, model, rows);
  for (int batch = 0; batch < maxBatches; ++batch) {
    SeasonStore::League league = SeasonStore::readLeague();
    if (league.roundTable >= 1 && league.countMatch >= LeagueRules::kMatches) {
      model = league;
      model.roundTable = 0;
      send(pipe, kNewButton, false, model, rows);
      SeasonStore::commitLeagueReset();
      send(pipe, kNewButton, true, model, rows);
    } else if (league.roundTable < 1) {
      std::vector<ClubRecord> clubs = LeagueRules::allClubs();
      const int picked = random.below(LeagueRules::kClubs);
      Rand48 shuffle(static_cast<uint32_t>(random.next()));
      LeagueRules::shuffle(clubs, shuffle);
      model = SeasonStore::League{picked, 0, 1, clubs};
      send(pipe, kNewSeason, false, model, rows);
      SeasonStore::commitNewLeague(clubs, picked);
      send(pipe, kNewSeason, true, model, rows);
    } else {
      const int user = LeagueRules::indexOfId(league.clubs, league.myId);
      const int opponent = LeagueRules::opponentIndex(league.countMatch, user);
      LeagueMatchday matchday;
      if (!matchday.start(league, league.myId, league.clubs[opponent].mId)) ::_exit(4);
      matchday.playOtherFixtures(random);
      model.countMatch = matchday.matchNumber();
      model.clubs = matchday.slots();
      send(pipe, kMatchday, false, model, rows);
      matchday.commit();
      send(pipe, kMatchday, true, model, rows);
      const bool userWon = random.below(2) == 1;
      if (userWon) {
        LeagueRules::defeatBecomesWin(model.clubs[matchday.userIndex()], model.clubs[matchday.opponentIndex()]);
      }
      send(pipe, kResult, false, model, rows + 1);
      matchday.commitResult(userWon, crashharness::careerRowOf("league", userWon ? 3 : 1, userWon ? 1 : 3, seed));
      send(pipe, kResult, true, model, ++rows);
      if (random.below(2) == 0) continue;
      send(pipe, kQuickMatchEnd, false, model, rows + 1);
      store->commit(crashharness::careerRowOf("computer", 3, 2, seed));
      send(pipe, kQuickMatchEnd, true, model, ++rows);
    }
  }
  ::_exit(0);
}

/// What one kill left.
struct Outcome {
  std::string problem;          ///< "" when the store is sound and reads as it should
  int inFlight = kNoBatch;      ///< the batch announced and not confirmed when the kill came
  bool inFlightLanded = false;  ///< that batch is in the store
  int batchesConfirmed = 0;
  bool opened = false;          ///< the writer had opened the store when the kill came
  double secondsToKill = 0;
};

/// Starts a writer on `folder` (which may hold the store a previous kill left), kills it after
/// `killAfterMicroseconds`, and checks what the store holds. The calling process must have
/// the store closed (no connection may cross the fork).
inline Outcome killOnce(const std::string& folder, uint32_t seed, long killAfterMicroseconds) {
  const crashharness::Kill kill = crashharness::killWriter(
      folder, [&folder, seed](int pipe) { runWriter(folder, seed, pipe, 100000); }, killAfterMicroseconds, kOpened,
      kNoBatch);
  Outcome outcome;
  outcome.problem = kill.problem;
  outcome.inFlight = kill.inFlight;
  outcome.batchesConfirmed = kill.batchesConfirmed;
  outcome.opened = kill.opened;
  outcome.secondsToKill = kill.secondsToKill;
  if (!outcome.problem.empty()) return outcome;

  eng::Store* store = eng::Store::getInstance();
  store->open(folder);
  const SeasonStore::League league = SeasonStore::readLeague();
  const size_t rows = crashharness::careerRowsIn(folder);
  const uint64_t now = crashharness::withCareerRows(digestOf(league), rows);
  store->close();
  if (!kill.opened) return outcome;  // killed before it opened the store: nothing to compare
  if (league.roundTable >= 1) {
    const std::string problem = SeasonStore::checkLeague(league);
    if (!problem.empty()) {
      outcome.problem = "after a kill during " + std::string(batchName(outcome.inFlight)) + ": " + problem;
      return outcome;
    }
  }
  outcome.inFlightLanded = outcome.inFlight != kNoBatch && now == kill.announced;
  if (now != kill.confirmed && !outcome.inFlightLanded) {
    outcome.problem = "after a kill during " + std::string(batchName(outcome.inFlight)) +
                      ": the league and its " + std::to_string(rows) +
                      " career rows are neither the last committed state nor the one being committed";
  }
  return outcome;
}

}  // namespace leaguecrash
