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

  // Tags that tell bodies apart in contacts (the sprites' tags on the pitch).
  static constexpr int kTagGoalLeft = 3;
  static constexpr int kTagGoalRight = 4;
  static constexpr int kTagBall = 5;
  static constexpr int kTagDisc = 6;

  /// A new ball body: linear and angular damping 1.5.
  static void prepareBall(b2Body* ball);
  /// A new disc body: linear damping 1.0 and continuous collision.
  static void prepareDisc(b2Body* disc);
  /// The damping accumulators after a contact, for a body that is fixture A or fixture B
  /// (whole numbers: adding 0.5 / 0.8 / 1.0 and dropping the fraction).
  static int ballDampingAfterContact(int accumulator, bool isFixtureA);
  static int discDampingAfterContact(int accumulator, bool isFixtureA);
  /// The full-speed velocity (m/s, kFullSpeed long) along (dx, dy) of the given length (> 0), in
  /// canvas units.
  static b2Vec2 fullSpeedAlong(float dx, float dy, float length);
};
