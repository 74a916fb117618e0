/*
 * Creates and tunes Box2D bodies and supplies the small calculations a match step needs, keeping
 * no state of its own. A body from createBody has no fixtures yet, then gets its damping from
 * prepareBall or prepareDisc; outerRadius means something only once fixtures are attached.
 */
#include "match/MatchPhysics.h"

#include <algorithm>
#include <cmath>

b2Body* MatchPhysics::createBody(b2World& world, b2BodyType type, b2Vec2 canvas, uintptr_t userData) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(canvas.x / kPtm, canvas.y / kPtm);
  def.userData.pointer = userData;
  return world.CreateBody(&def);
}

void MatchPhysics::prepareBall(b2Body* ball) {
  ball->SetLinearDamping(kBallDamping);
  ball->SetAngularDamping(kBallDamping);
}

void MatchPhysics::prepareDisc(b2Body* disc) {
  disc->SetLinearDamping(kDiscDamping);
  disc->SetBullet(true);
}

bool MatchPhysics::stopIfSlow(b2Body* disc) {
  // Written as a negated "less than", so a speed that is not a number counts as moving.
  if (!(disc->GetLinearVelocity().Length() < kDiscStopSpeed)) return false;
  disc->SetLinearDamping(kDiscDamping);
  disc->SetLinearVelocity(b2Vec2(0, 0));
  disc->SetAngularVelocity(0.0f);
  return true;
}

int MatchPhysics::ballDampingAfterContact(int accumulator, bool isFixtureA) {
  return static_cast<int>(accumulator + (isFixtureA ? 0.5 : 0.8));
}

int MatchPhysics::discDampingAfterContact(int accumulator, bool isFixtureA) {
  return static_cast<int>(accumulator + (isFixtureA ? 0.8 : 1.0));
}

// length must be that of (dx, dy), or the result is not at full speed: (30, 40) with 50 gives
// (28.125, 37.5), which is 46.875 long.
b2Vec2 MatchPhysics::fullSpeedAlong(float dx, float dy, float length) {
  return b2Vec2(dx * kFullSpeed / length, dy * kFullSpeed / length);
}

// A dt of 0.12 is 2.4 times kMaxStep and gives 3 pieces, which step then makes 0.04 s each.
int MatchPhysics::longStepPieces(float dt) {
  // The small allowance keeps a frame of exactly kMaxStep (or a hair over, from rounding) whole.
  const int pieces = static_cast<int>(std::ceil(dt / kMaxStep - 1e-4f));
  return pieces < 1 ? 1 : pieces;
}

float MatchPhysics::outerRadius(const b2Body* body) {
  float metres = 0.0f;
  bool any = false;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      // The farthest point of an off-centre circle lies its offset plus its radius away.
      metres = std::max(metres, circle->m_p.Length() + circle->m_radius);
      any = true;
    } else if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      // Box2D polygons are convex, so the farthest point is a vertex.
      for (int i = 0; i < polygon->m_count; ++i) metres = std::max(metres, polygon->m_vertices[i].Length());
      any = true;
    }
  }
  return any ? metres : -1.0f;
}
