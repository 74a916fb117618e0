/*
 * Works out a match's figures by going over its launches and then, when it has them, its facts.
 * The launches give the moves and the fastest speeds; countGoals walks the facts in order to
 * credit goals, and movesOf gathers them by move for shots, possession and distance. A fact's move
 * number counts from 1, so move n belongs to launches[n - 1]. Without facts the score is taken
 * from the record and the rest stays at its defaults.
 */
#include "stats/MatchStats.h"

#include <algorithm>
#include <cmath>

namespace {

using Fact = MatchRecord::Fact;

int sideOfDisc(int disc) { return MatchPitch::isSide1Disc(disc) ? 1 : 2; }

MatchStats::Side& sideOf(MatchStats& stats, int side) { return stats.sides[side == 2 ? 1 : 0]; }

/// What the facts of one move (those after its launch) say about it.
struct Move {
  bool launcherTouched = false;
  bool scored = false;       ///< the launcher's side scored in it
  bool nearTheGoal = false;  ///< the ball came in front of the other side's goal
  int lastToucher = -1;
  float travel = 0.0f;
};

/// The goals: each is credited to the disc that touched the ball last since the restart
/// before it (a goal or a foul puts the ball back on the spot).
void countGoals(const MatchRecord& record, MatchStats& stats) {
  int lastToucher = -1;
  for (const Fact& f : record.facts) {
    if (f.kind == Fact::Touch) lastToucher = f.who;
    if (f.kind == Fact::Foul) lastToucher = -1;
    if (f.kind != Fact::Goal) continue;
    MatchStats::Goal goal;
    goal.side = f.who;
    goal.scorer = lastToucher;
    // Say disc 7 touches last and side 1 scores: the scorer is 7, side 1 gets the goal, side 2 the
    // own goal, and goalsByDisc stays as it was.
    goal.ownGoal = lastToucher >= 0 && sideOfDisc(lastToucher) != f.who;
    goal.crossed = eng::Vec2(f.x, f.y);
    // A goal whose move has no launch still counts; it just stays without a start point.
    if (f.move >= 1 && f.move <= record.launches.size()) {
      const MatchRecord::Launch& launch = record.launches[f.move - 1];
      goal.placed = launch.placed;
      goal.from = eng::Vec2(launch.x, launch.y);
    }
    sideOf(stats, f.who).goals += 1;
    if (goal.ownGoal) sideOf(stats, sideOfDisc(lastToucher)).ownGoals += 1;
    if (lastToucher >= 0 && !goal.ownGoal) stats.goalsByDisc[lastToucher] += 1;
    stats.goals.push_back(goal);
    lastToucher = -1;
  }
}

std::vector<Move> movesOf(const MatchRecord& record) {
  std::vector<Move> moves(record.launches.size());
  for (const Fact& f : record.facts) {
    if (f.move < 1 || f.move > moves.size()) continue;  // nothing was launched yet
    Move& move = moves[f.move - 1];
    const int launcher = record.launches[f.move - 1].disc;
    const int side = sideOfDisc(launcher);
    switch (f.kind) {
      case Fact::Touch:
        move.launcherTouched = move.launcherTouched || f.who == launcher;
        move.lastToucher = f.who;
        break;
      // `who` changes meaning with the kind: the scoring side for a goal, the side whose goal it
      // is for an area, a disc for a touch.
      case Fact::Goal: move.scored = move.scored || f.who == side; break;
      case Fact::Area: move.nearTheGoal = move.nearTheGoal || f.who != side; break;
      // The largest distance counts, so several travel facts in one move do not add up.
      case Fact::Travel: move.travel = std::max(move.travel, f.metres); break;
      case Fact::Foul: break;
    }
  }
  return moves;
}

}  // namespace

float MatchStats::possessionShare(int which) const {
  if (movesWithTouch <= 0) return 0.5f;
  // Both shares add up to 1, since of() gives each touched move to one side: 6 of 10 moves make
  // 0.6 and 0.4.
  return static_cast<float>(side(which).possession) / static_cast<float>(movesWithTouch);
}

MatchStats MatchStats::of(const MatchRecord& record) {
  MatchStats stats;
  stats.withFacts = record.withFacts;
  for (const MatchRecord::Launch& launch : record.launches) {
    Side& side = sideOf(stats, sideOfDisc(launch.disc));
    side.moves += 1;
    side.fastest = std::max(side.fastest, std::hypot(launch.vx, launch.vy));
  }
  if (!record.withFacts) {
    stats.sides[0].goals = record.score1;
    stats.sides[1].goals = record.score2;
    return stats;
  }
  countGoals(record, stats);
  for (const Fact& f : record.facts) {
    if (f.kind == Fact::Touch) sideOf(stats, sideOfDisc(f.who)).touches += 1;
    if (f.kind == Fact::Foul) sideOf(stats, f.who).fouls += 1;
  }
  const std::vector<Move> moves = movesOf(record);
  for (size_t i = 0; i < moves.size(); ++i) {
    const Move& move = moves[i];
    Side& side = sideOf(stats, sideOfDisc(record.launches[i].disc));
    // The shot goes to the launching side, and only a shot can be on target.
    if (move.launcherTouched) side.shots += 1;
    if (move.launcherTouched && (move.scored || move.nearTheGoal)) side.onTarget += 1;
    side.longest = std::max(side.longest, move.travel);
    if (move.lastToucher >= 0) {
      // Possession goes by the last touch, whoever launched: if disc 2 launches and disc 7 touches
      // last, the move is side 2's.
      sideOf(stats, sideOfDisc(move.lastToucher)).possession += 1;
      stats.movesWithTouch += 1;
    }
  }
  return stats;
}
