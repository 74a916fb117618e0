// Where a stray body is put back on the pitch: a disc left past a goal line, or a ball that
// ended a move outside the boards. A body dropped onto another is pushed out of it in one world
// step, hard enough to shoot a third body through a board, so the spot must be one that no other
// disc and no ball covers. Canvas units throughout.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "match/MatchPitch.h"

class PutBackSpot {
 public:
  /// A body on the pitch: its centre and its radius.
  struct Circle {
    b2Vec2 centre;
    float radius;
  };

  /// How many columns, one disc width apart towards the half-way line, a disc tries after its
  /// own; how many lines, one ball width apart towards the middle, a ball tries after the first.
  static constexpr int kDiscColumns = 4;
  static constexpr int kBallLines = 7;

  /// Spots are judged against `others`: every body but the one put back.
  explicit PutBackSpot(std::vector<Circle> others) : mOthers(std::move(others)) {}
  /// Spots judged against the match's `discs` and `ball` but `moved` (null bodies left out).
  static PutBackSpot around(const b2Body* const discs[MatchPitch::kDiscCount], const b2Body* ball,
                            const b2Body* moved);
  /// A body's outer radius in canvas units (0 for a body without fixtures).
  static float radiusOf(const b2Body* body);

  /// Whether a body of `radius` at `centre` at most touches each of the others.
  bool isFree(b2Vec2 centre, float radius) const;

  /// The spot for a disc of `radius` put back at column `x` (270 or 900) with the drawn height
  /// `drawnY` (200..499): that spot when it is free, so a free draw is kept exactly; else the
  /// nearest free whole-number height from 200 to 499 in that column (the higher first of two
  /// as near); else the same in the next columns, one disc width further towards the half-way
  /// line each (up to kDiscColumns); else the drawn spot, as there is no better one.
  b2Vec2 forDisc(float x, long drawnY, float radius) const;

  /// The spot for a ball of `radius` whose centre `at` lies outside the boards: the nearest
  /// point of the field a unit clear of the boards (just inside the board it went through)
  /// when it is free; else the nearest free point along that board; else the same on
  /// lines one ball width further towards the middle of the pitch (up to kBallLines); else
  /// that nearest point.
  b2Vec2 forBall(b2Vec2 at, float radius) const;

 private:
  /// The spots along a board: start + k × along for k from -below to above, and the same
  /// line moved by inwards, 2 × inwards ... towards the middle of the pitch.
  struct Line {
    b2Vec2 start, along, inwards;
    int below = 0, above = 0;
  };
  /// The line a unit clear of the board a ball at `at` (outside the boards) went through.
  static Line insideTheBoard(b2Vec2 at, float radius);
  /// The first free spot of `start` + k × `step` for k = 0, 1, -1, 2, -2 ... within
  /// -below..above, into `spot`; false when none is free.
  bool nearestOnLine(b2Vec2 start, b2Vec2 step, int below, int above, float radius, b2Vec2* spot) const;

  std::vector<Circle> mOthers;
};
