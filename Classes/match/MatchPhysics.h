// The physical rules every match world follows: the live match's and the computer's replica
// worlds alike, so a trial on a replica behaves as the same shot on the pitch.
#pragma once

#include <box2d/box2d.h>

class MatchPhysics {
 public:
  static constexpr float kPtm = 32.0f;                // canvas units per metre
  static constexpr float kFullSpeed = 1500.0f / 32.0f;  // m/s: the capped launch speed
  static constexpr float kBallDamping = 1.5f;         // linear and angular, at every restart
  static constexpr float kDiscDamping = 1.0f;         // linear
  static constexpr float kDiscStopSpeed = 1.0f;       // m/s: a disc slower than this stops

  // One step of a match world: Box2D's solver iterations, and the longest piece a step is cut
  // into, so that a long frame (a stalled window) steps in equal pieces and a fast ball cannot
  // leap through a board.
  static constexpr int kVelocityIterations = 10;
  static constexpr int kPositionIterations = 10;
  static constexpr float kMaxStep = 0.05f;  // s

  // Tags that tell bodies apart in contacts (the sprites' tags on the pitch).
  static constexpr int kTagGoalLeft = 3;
  static constexpr int kTagGoalRight = 4;
  static constexpr int kTagBall = 5;
  static constexpr int kTagDisc = 6;

  /// Steps `world` by `dt` seconds in stepPieces(dt) equal pieces, calling `afterPiece(world)`
  /// after each (the match hashes every piece). Nothing happens for dt <= 0. The live match, the
  /// computer's trials on it and on its replicas all step through here, so a trial moves the
  /// bodies exactly as the same shot on the pitch would.
  template <typename AfterPiece>
  static void step(b2World& world, float dt, AfterPiece&& afterPiece);
  static void step(b2World& world, float dt) {
    step(world, dt, [](const b2World&) {});
  }
  /// How many pieces a step of dt (> 0) seconds is cut into: 1 up to kMaxStep, then more.
  static int stepPieces(float dt) { return dt <= kMaxStep ? 1 : longStepPieces(dt); }

  /// A new body of `type` at `canvas` (canvas units) in `world`, carrying `userData` (the
  /// match's sprite, a replica's tag); its fixtures come from the shape file afterwards.
  static b2Body* createBody(b2World& world, b2BodyType type, b2Vec2 canvas, uintptr_t userData);
  /// A new ball body: linear and angular damping 1.5.
  static void prepareBall(b2Body* ball);
  /// A new disc body: linear damping 1.0 and continuous collision.
  static void prepareDisc(b2Body* disc);
  /// A disc slower than kDiscStopSpeed stops moving and turning, with a disc's damping again:
  /// what the match does to every disc after every step (discs have no angular damping, so a
  /// disc that stops must stop turning too, or it spins for ever against a ball lying by it).
  /// Returns whether the disc is at rest now.
  static bool stopIfSlow(b2Body* disc);
  /// The damping accumulators after a contact, for a body that is fixture A or fixture B
  /// (whole numbers: adding 0.5 / 0.8 / 1.0 and dropping the fraction).
  static int ballDampingAfterContact(int accumulator, bool isFixtureA);
  static int discDampingAfterContact(int accumulator, bool isFixtureA);
  /// The distance (m) from the body's origin to the farthest point of its circle and polygon
  /// fixtures; -1 for a body without any.
  static float outerRadius(const b2Body* body);
  /// The full-speed velocity (m/s, kFullSpeed long) along (dx, dy) of the given length (> 0), in
  /// canvas units.
  static b2Vec2 fullSpeedAlong(float dx, float dy, float length);

 private:
  /// stepPieces for a step longer than kMaxStep.
  static int longStepPieces(float dt);
};

template <typename AfterPiece>
void MatchPhysics::step(b2World& world, float dt, AfterPiece&& afterPiece) {
  if (dt <= 0.0f) return;
  const int pieces = stepPieces(dt);
  const float piece = dt / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    world.Step(piece, kVelocityIterations, kPositionIterations);
    afterPiece(static_cast<const b2World&>(world));
  }
}
