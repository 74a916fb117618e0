// The positions the computer has had to move from since the last restart, side by side, so that
// a position that keeps coming back (two computers, or the computer against someone who leaves
// the ball alone, repeating their moves for ever) makes the side to play try something else.
#pragma once

#include <vector>

#include "match/ComputerSearch.h"

class PositionHistory {
 public:
  /// The visit at which a position counts as repeated: the side then passes over its best choice.
  static constexpr int kRepeatedAt = 3;

  /// Notes that `side` (1 or 2) is to move from `pitch` and returns how many times it has been
  /// so, this time included: 1 for a new position.
  int visit(int side, const ComputerSearch::Pitch& pitch);
  /// The best choices to pass over on a visit: 0 until the third, then 1, 2, ... so each
  /// return takes the next choice down.
  static int avoidFor(int visits);
  /// Notes the visit and gives avoidFor it.
  int avoidOnVisit(int side, const ComputerSearch::Pitch& pitch) { return avoidFor(visit(side, pitch)); }
  /// Forgets every position: a restart puts the bodies back on their line-ups.
  void clear() { mSeen.clear(); }

  /// The same position to move from: the ball's centre within one ball radius of where it was.
  /// The discs do not count, and neither do small moves of the ball: in a loop the ball lies
  /// where no chosen shot reaches it while the discs that miss it rebound a little apart each
  /// time and the other side may wander its discs about (a person, or a computer nudging a
  /// random disc when it finds nothing); in a scrum two sides pen the ball against a wall,
  /// rocking it by less than its size from move to move.
  static bool samePosition(const ComputerSearch::Pitch& a, const ComputerSearch::Pitch& b);

 private:
  struct Seen {
    int side;
    ComputerSearch::Pitch pitch;
  };
  std::vector<Seen> mSeen;
};
