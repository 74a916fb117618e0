/*
 * Finds a place for a stray body by testing candidate points against circles standing for the
 * other bodies. around collects those circles, and forDisc and forBall each choose a line of
 * candidates and let nearestOnLine search outwards along it. When a line is full they move to a
 * parallel one nearer the middle, and after the last they fall back on their first choice even
 * though it is covered.
 */
#include "match/PutBackSpot.h"

#include <algorithm>
#include <cmath>

#include "match/MatchPhysics.h"
#include "match/MatchPitch.h"

bool PutBackSpot::isFree(b2Vec2 centre, float radius) const {
  for (const Circle& other : mOthers) {
    const float apart = radius + other.radius;
    // Squared distances avoid a square root. The comparison is strict, so touching counts as free:
    // with radii 30 and 20, centres 50 apart pass and 49 apart fail.
    if (b2DistanceSquared(centre, other.centre) < apart * apart) return false;
  }
  return true;
}

bool PutBackSpot::nearestOnLine(b2Vec2 start, b2Vec2 step, int below, int above, float radius,
                                b2Vec2* spot) const {
  const int reach = std::max(below, above);
  for (int k = 0; k <= reach; ++k) {
    // The side of the start further along the line first, then the side before it.
    for (int sign : {1, -1}) {
      if (k == 0 && sign < 0) continue;
      const int offset = sign * k;
      // Skips only this side, as the other may have further to go. With below 2 and above 5 the
      // offsets tried are 0, 1, -1, 2, -2, 3, 4, 5.
      if (offset > above || -offset > below) continue;
      const b2Vec2 candidate = start + static_cast<float>(offset) * step;
      if (isFree(candidate, radius)) {
        *spot = candidate;
        return true;
      }
    }
  }
  return false;
}

b2Vec2 PutBackSpot::forDisc(float x, long drawnY, float radius) const {
  const b2Vec2 drawn(x, static_cast<float>(drawnY));
  const long low = MatchPitch::kPutBackLowY;
  const long high = MatchPitch::kPutBackLowY + MatchPitch::kPutBackHeights - 1;
  // The clamp keeps both counts from going negative. A drawn height of 210 in the range 200 to 499
  // gives 10 steps below and 289 above.
  const int below = static_cast<int>(std::clamp(drawnY, low, high) - low);
  const int above = static_cast<int>(high - std::clamp(drawnY, low, high));
  const float towardsMiddle = x < MatchPitch::kKickOffX ? 1.0f : -1.0f;
  b2Vec2 spot = drawn;
  for (int column = 0; column <= kDiscColumns; ++column) {
    // Column 0 is the disc's own. A disc of radius 30 drawn at x 270 tries 330 next, then 390.
    const b2Vec2 start(x + towardsMiddle * 2.0f * radius * static_cast<float>(column), drawn.y);
    if (nearestOnLine(start, b2Vec2(0.0f, 1.0f), below, above, radius, &spot)) return spot;
  }
  return drawn;
}

PutBackSpot::Line PutBackSpot::insideTheBoard(b2Vec2 at, float radius) {
  const PitchArea& field = MatchPitch::kField;
  // The boards carry Box2D's skin round their polygons (0.32 units): a ball laid against a
  // board would be pushed off it, so it lies a unit clear. Beside a corner the fillet stands in
  // the way: the ball keeps a fillet further from the board it did not go through.
  constexpr float kClear = 1.0f;
  const float side = radius + kClear;
  const float edge = MatchPitch::kCornerFillet + side;
  Line line;
  // The side boards are tested first, so a ball beyond both boards at a corner is treated as
  // having gone through the side one.
  if (!field.y.holds(at.y) || field.x.holds(at.x)) {  // through a side board
    const bool top = at.y > MatchPitch::kKickOffY;
    const float lowX = field.x.low + edge, highX = field.x.high - edge;
    line.start.Set(std::clamp(std::round(at.x), lowX, highX), top ? field.y.high - side : field.y.low + side);
    line.along.Set(1.0f, 0.0f);
    line.inwards.Set(0.0f, top ? -2.0f * radius : 2.0f * radius);
    // The cast drops any fraction, so whole steps from the start cannot pass the end of the line.
    line.below = static_cast<int>(line.start.x - lowX);
    line.above = static_cast<int>(highX - line.start.x);
  } else {  // into an end board beside a goal
    const bool right = at.x > MatchPitch::kKickOffX;
    const float lowY = field.y.low + edge, highY = field.y.high - edge;
    line.start.Set(right ? field.x.high - side : field.x.low + side, std::clamp(std::round(at.y), lowY, highY));
    line.along.Set(0.0f, 1.0f);
    line.inwards.Set(right ? -2.0f * radius : 2.0f * radius, 0.0f);
    line.below = static_cast<int>(line.start.y - lowY);
    line.above = static_cast<int>(highY - line.start.y);
  }
  return line;
}

b2Vec2 PutBackSpot::forBall(b2Vec2 at, float radius) const {
  const Line board = insideTheBoard(at, radius);
  b2Vec2 spot = board.start;
  for (int line = 0; line <= kBallLines; ++line) {
    const b2Vec2 start = board.start + static_cast<float>(line) * board.inwards;
    if (nearestOnLine(start, board.along, board.below, board.above, radius, &spot)) return spot;
  }
  return board.start;
}

PutBackSpot PutBackSpot::around(const b2Body* const discs[MatchPitch::kDiscCount], const b2Body* ball,
                                const b2Body* moved) {
  std::vector<Circle> others;
  auto add = [&](const b2Body* body) {
    // The moved body is left out because it would otherwise block the spots around its own present
    // position.
    if (body && body != moved) others.push_back({MatchPhysics::kPtm * body->GetPosition(), radiusOf(body)});
  };
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) add(discs[i]);
  add(ball);
  return PutBackSpot(std::move(others));
}

float PutBackSpot::radiusOf(const b2Body* body) {
  const float metres = MatchPhysics::outerRadius(body);
  // A negative radius from outerRadius becomes 0, which keeps the sum of radii in isFree
  // meaningful.
  return metres >= 0.0f ? metres * MatchPhysics::kPtm : 0.0f;
}
