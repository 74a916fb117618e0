#include "match/PositionHistory.h"

#include <cmath>

bool PositionHistory::samePosition(const ComputerSearch::Pitch& a, const ComputerSearch::Pitch& b) {
  const float dx = a.ball.x - b.ball.x;
  const float dy = a.ball.y - b.ball.y;
  return std::sqrt(dx * dx + dy * dy) <= a.ballRadius;
}

int PositionHistory::visit(int side, const ComputerSearch::Pitch& pitch) {
  // Compared with every earlier one rather than hashed: a ball rocking by a bit would fall on
  // either side of a rounding edge, and a match has a few hundred moves at most.
  int visits = 1;
  for (const Seen& s : mSeen) visits += s.side == side && samePosition(pitch, s.pitch);
  mSeen.push_back({side, pitch});
  return visits;
}

int PositionHistory::avoidFor(int visits) { return visits >= kRepeatedAt ? visits - kRepeatedAt + 1 : 0; }
