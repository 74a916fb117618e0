#include "match/PositionHistory.h"

#include <cmath>

namespace {

bool near(b2Vec2 a, b2Vec2 b) {
  return std::fabs(a.x - b.x) <= PositionHistory::kSameWithin && std::fabs(a.y - b.y) <= PositionHistory::kSameWithin;
}

}  // namespace

bool PositionHistory::samePosition(const ComputerSearch::Pitch& a, const ComputerSearch::Pitch& b) {
  return near(a.ball, b.ball);
}

int PositionHistory::visit(int side, const ComputerSearch::Pitch& pitch) {
  // Compared with every earlier one rather than hashed: a ball rocking by a bit would fall on
  // either side of a rounding edge, and a match has a few hundred moves at most.
  int visits = 1;
  for (const Seen& s : mSeen) visits += s.side == side && near(s.ball, pitch.ball);
  mSeen.push_back({side, pitch.ball});
  return visits;
}

int PositionHistory::avoidFor(int visits) { return visits >= kRepeatedAt ? visits - kRepeatedAt + 1 : 0; }
