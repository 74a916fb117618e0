// Championships played through the real store batches, one batch at a time, exactly as the
// screens make them: a new championship, each matchday (counted with the provisional result
// and the generated results), the user's real result (or none when the match is given up), and
// Continue once the stage has no match left (the next stage drawn, or the end). The user's
// goals come goal by goal from the caller's generator until a side reaches the match's target.
// One source for the store tests, the crash test and its benchmark, the screens' tests and the
// stored championships that scenes open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "competition/championship/ChampionshipMatchday.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "competition/RecordDigest.h"

namespace championship {

/// The batches, in the order a championship makes them.
enum Batch : int32_t { kNone = -1, kNew = 0, kMatchday, kResult, kStage, kEnd, kBatchKinds };
inline const char* batchName(int kind) {
  static const char* const names[] = {"new championship", "matchday", "match result", "new stage", "end"};
  return kind >= 0 && kind < kBatchKinds ? names[kind] : "none";
}

/// FNV-1a over every championship key the game reads in the current stage.
inline uint64_t digestOf(const ChampionshipStore::Championship& c) {
  RecordDigest digest;
  for (int v : {c.myId, c.roundTable, c.countMatch, c.finalStarted ? 1 : 0}) digest.number(v);
  for (const ClubRecord& s : c.sides) {
    digest.club(s, {s.mScore, s.mCountMatch, s.mCountGoal, s.mGoal1, s.mGoal2, s.mWin, s.mDraw, s.mLost});
  }
  return digest.value();
}

/// The championship as the store will read once `sides` are the stage's slots.
inline ChampionshipStore::Championship modelOf(int myId, int stage, int countMatch, bool finalStarted,
                                               const std::vector<ClubRecord>& sides) {
  ChampionshipStore::Championship c;
  c.myId = myId;
  c.roundTable = stage;
  c.countMatch = countMatch;
  c.finalStarted = finalStarted;
  if (ChampionshipRules::isStage(stage)) c.sides = sides;
  // Reads of the knockout see the two-leg form only.
  if (stage > ChampionshipRules::kGroupStage) {
    for (ClubRecord& s : c.sides) s = ClubRecord{s.mId, s.mName, s.mLogoFile, 0, 0, 0, s.mGoal1, s.mGoal2, 0, 0, 0};
  }
  return c;
}

/// A match's score, goal by goal: each goal to the user with probability `userChance` (0..1
/// in 1/16), until a side has the target the matchday gives at that score.
inline void playScore(const ChampionshipMatchday& matchday, Rand48& random, int userChance16, int& userGoals,
                      int& opponentGoals) {
  userGoals = opponentGoals = 0;
  while (userGoals < matchday.goalTarget(userGoals, opponentGoals) &&
         opponentGoals < matchday.goalTarget(userGoals, opponentGoals)) {
    (random.below(16) < userChance16 ? userGoals : opponentGoals) += 1;
  }
}

/// One step of a championship, told to the caller before and after its commit.
struct Step {
  int kind = kNone;
  ChampionshipStore::Championship expected;  ///< what the store reads once the batch is in
};

/// A championship stored at a chosen point: a new one drawn from `seed` with the user's side
/// `myId`, then played batch by batch as the screens play it (the user scoring `userChance16`
/// goals in 16, never giving up) until "RoundTable" is `stage` with `countMatch` matches
/// started. False when that point is never reached (the user went out first) or a batch could
/// not be stored.
bool writeChampionship(int stage, int countMatch, uint32_t seed, int myId, int userChance16 = 16);

/// Makes the next batch of the stored championship and commits it. `announce(step)` is called
/// before the commit and `confirm(step)` after it. `userChance16` sets how often the user
/// scores; a match is given up (no result) one time in `giveUpOneIn` (0: never). A result is
/// stored with what `alsoStored` gives for its score (as the match screen stores its career row
/// with it), when given. Returns the kind of batch made.
inline int playNextBatch(Rand48& random, int userChance16, int giveUpOneIn,
                         const std::function<void(const Step&)>& announce,
                         const std::function<void(const Step&)>& confirm,
                         const std::function<eng::Store::Batch(int userGoals, int opponentGoals)>& alsoStored = nullptr) {
  using Rules = ChampionshipRules;
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  Step step;
  if (!Rules::isStage(c.roundTable)) {
    std::vector<ClubRecord> sides = Rules::allSides();
    const int picked = random.below(Rules::kSides);
    Rand48 shuffle(static_cast<uint32_t>(random.next()));
    LeagueRules::shuffle(sides, shuffle);
    step = Step{kNew, modelOf(picked, Rules::kGroupStage, 0, false, sides)};
    announce(step);
    ChampionshipStore::commitNew(sides, picked);
    confirm(step);
    return kNew;
  }
  const int user = c.userIndex();
  const int opponent = Rules::opponentIndex(c.roundTable, c.countMatch, c.finalStarted, c.sides, user);
  if (opponent < 0) {
    const std::vector<ClubRecord> sixteen =
        c.roundTable == Rules::kGroupStage ? Rules::roundOfSixteen(c.sides, c.myId) : Rules::nextStage(c.sides);
    const Rules::Next next =
        c.roundTable == Rules::kGroupStage
            ? Rules::afterGroupContinue(c.countMatch, c.sides, c.myId)
            : Rules::afterKnockoutContinue(c.roundTable, c.countMatch, c.finalStarted, c.sides, c.myId);
    step.kind = next == Rules::Next::NextStage ? kStage : kEnd;
    step.expected = next == Rules::Next::NextStage ? modelOf(c.myId, c.roundTable + 1, 0, false, sixteen)
                                                   : modelOf(c.myId, 0, c.countMatch, false, {});
    announce(step);
    ChampionshipStore::advance(c);
    confirm(step);
    return step.kind;
  }
  ChampionshipMatchday matchday;
  if (!matchday.start(c, c.myId, c.sides[opponent].mId)) return kNone;
  matchday.playOtherMatches(random);
  const bool final = c.roundTable == Rules::kFinal;
  step = Step{kMatchday, modelOf(c.myId, c.roundTable, matchday.matchNumber(), final, matchday.slots())};
  announce(step);
  matchday.commit();
  confirm(step);
  if (giveUpOneIn > 0 && random.below(giveUpOneIn) == 0) return kMatchday;
  int userGoals = 0, opponentGoals = 0;
  playScore(matchday, random, userChance16, userGoals, opponentGoals);
  std::vector<ClubRecord> after = matchday.slots();
  Rules::realResult(c.roundTable, matchday.matchNumber(), userGoals, opponentGoals, after[matchday.userIndex()],
                    after[matchday.opponentIndex()]);
  step = Step{kResult, modelOf(c.myId, c.roundTable, matchday.matchNumber(), final, after)};
  announce(step);
  matchday.commitResult(userGoals, opponentGoals,
                        alsoStored ? alsoStored(userGoals, opponentGoals) : eng::Store::Batch());
  confirm(step);
  return kResult;
}

}  // namespace championship
