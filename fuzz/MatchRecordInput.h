// One input of the match-record fuzz target, replayed by the tests on every kept input: the bytes
// as a match record, then what a replay relies on when the reader accepts it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "match/MatchRecord.h"
#include "stats/MatchStats.h"

namespace fuzzinput {

/// "" when the reader refused the bytes with a "line N: " message or accepted a record a replay
/// can use (discs 0..9, frames growing, finite velocities under the cap, five points a side, the
/// written form reading back the same) whose figures hold together (no side with more shots than
/// moves, possession adding up to the moves that touched the ball, goals as many as their
/// arrows); otherwise what went wrong.
inline std::string runMatchRecord(const uint8_t* data, size_t size) {
  MatchRecord record;
  std::string error;
  if (!MatchRecord::parse(std::string(reinterpret_cast<const char*>(data), size), record, error)) {
    const bool named = error.compare(0, 5, "line ") == 0 || error.compare(0, 7, "levels:") == 0;
    return named ? "" : "refused without a line: " + error;
  }
  if (record.lineUp1.size() != MatchRecord::kSides || record.lineUp2.size() != MatchRecord::kSides) {
    return "accepted a line-up without five points";
  }
  long last = -1;
  for (const MatchRecord::Launch& l : record.launches) {
    if (l.disc < 0 || l.disc > 9) return "accepted disc " + std::to_string(l.disc);
    if (l.frame <= last) return "accepted launch frames out of order";
    if (!std::isfinite(l.vx) || !std::isfinite(l.vy)) return "accepted a velocity that is not finite";
    if (std::hypot(l.vx, l.vy) > MatchRecord::kSpeedLimit * 1.001f) return "accepted a launch over the cap";
    last = l.frame;
  }
  MatchRecord again;
  if (!MatchRecord::parse(record.toText(), again, error)) return "its written form is refused: " + error;
  if (again.toText() != record.toText()) return "its written form reads back otherwise";
  const MatchStats stats = MatchStats::of(record);
  for (int side = 1; side <= 2; ++side) {
    const MatchStats::Side& s = stats.side(side);
    if (s.shots > s.moves || s.onTarget > s.shots) return "more shots than moves, or on target than shots";
    if (!std::isfinite(s.fastest) || !std::isfinite(s.longest)) return "a figure that is not finite";
  }
  // A side may touch the ball last in the other side's move: only the sum is bounded.
  const MatchStats::Side &one = stats.side(1), &two = stats.side(2);
  if (one.possession + two.possession != stats.movesWithTouch || stats.movesWithTouch > one.moves + two.moves) {
    return "possession that does not add up to the moves that touched the ball";
  }
  if (stats.withFacts && static_cast<int>(stats.goals.size()) != stats.side(1).goals + stats.side(2).goals) {
    return "goals without their arrows";
  }
  return "";
}

}  // namespace fuzzinput
