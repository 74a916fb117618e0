/*
 * Gives new bodies their damping, makes discs bullets so that fast ones do not pass through
 * others, and does the arithmetic for contacts and full-speed launches.
 */
#include "match/MatchPhysics.h"

void MatchPhysics::prepareBall(b2Body* ball) {
  ball->SetLinearDamping(kBallDamping);
  ball->SetAngularDamping(kBallDamping);
}

void MatchPhysics::prepareDisc(b2Body* disc) {
  disc->SetLinearDamping(kDiscDamping);
  disc->SetBullet(true);
}

int MatchPhysics::ballDampingAfterContact(int accumulator, bool isFixtureA) {
  return static_cast<int>(accumulator + (isFixtureA ? 0.5 : 0.8));
}

// From 1, fixture A gives 1.8, cut to 1; fixture B gives 2.
int MatchPhysics::discDampingAfterContact(int accumulator, bool isFixtureA) {
  return static_cast<int>(accumulator + (isFixtureA ? 0.8 : 1.0));
}

b2Vec2 MatchPhysics::fullSpeedAlong(float dx, float dy, float length) {
  return b2Vec2(dx * kFullSpeed / length, dy * kFullSpeed / length);
}
