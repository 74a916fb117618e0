// What the record keeps of each move beyond its launch: the discs that touched the ball, the
// goals the ball came in front of and how far it went. Collected from the live world only,
// step by step, into the match's recorder; the computer's trials never reach it.
#pragma once

#include <box2d/box2d.h>

class MatchRecorder;

class MatchFacts {
 public:
  explicit MatchFacts(MatchRecorder& recorder) : mRecorder(recorder) {}

  /// A new move: no area entered yet, no way gone.
  void beginMove();
  /// After a world step at `frame`: the ball went from `before` to `after` (metres) and stands
  /// at canvas (`x`, `y`). The first entry of each goal's front area in a move is recorded.
  void ballStepped(long frame, const b2Vec2& before, const b2Vec2& after, float x, float y);
  /// Disc `disc` touched the ball at `frame`.
  void touched(long frame, int disc);
  /// The move's end at `frame`: the ball's way in the move is recorded.
  void endMove(long frame);

 private:
  MatchRecorder& mRecorder;
  /// Bit 1: side 1's front area entered in this move, bit 2: side 2's.
  unsigned mAreas = 0;
  float mBallTravel = 0.0f;  ///< m
};
