// A world that keeps its state and comes back to it steps bit for bit as it did from there,
// and refuses what it cannot come back to.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Each test builds a Table, keeps its world's state before the first step, plays on and checks
// what restoring gives back. launch() sets the same starting velocities each time, and run() steps
// the world while folding the bodies' float bits into one hash, so two whole runs compare as one
// number. The state is kept before launch(), so launch() has to follow each restore that is to be
// replayed. The last test covers the cases where saving or restoring must return false.
constexpr float kDt = 1.0f / 60.0f;

// Hashes the bit pattern, so even 0.0f and -0.0f count as different. Xor and multiplying by an odd
// number can both be undone modulo 2^64, so equally long runs that differ in one value never share
// a hash.
void fold(uint64_t* hash, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  *hash = (*hash ^ bits) * 1099511628211ull;
}

// A box of four walls, a row of discs and a ball, some of them touching at the start.
struct Table {
  b2World world{b2Vec2(0.0f, 0.0f)};
  // Owned by the world. The order is that of `spots`, and launch() relies on it: 0 is the cue
  // disc, 8 the last one apart.
  std::vector<b2Body*> bodies;

  Table() {
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    b2PolygonShape wall;
    // With half thickness 0.5 the inner faces lie at x = -15.5 and 15.5 and y = -9.5 and 9.5.
    const b2Vec2 centres[4] = {{0, -10}, {0, 10}, {-16, 0}, {16, 0}};
    const b2Vec2 halves[4] = {{16, 0.5f}, {16, 0.5f}, {0.5f, 10}, {0.5f, 10}};
    for (int i = 0; i < 4; ++i) {
      wall.SetAsBox(halves[i].x, halves[i].y, centres[i], 0.0f);
      walls->CreateFixture(&wall, 0.0f);
    }
    // A cue disc, a pack of six in a triangle whose neighbours overlap a little, two apart.
    const b2Vec2 spots[9] = {{-12, 0},   {0, 0},    {1.7f, 1}, {1.7f, -1}, {3.4f, 2},
                             {3.4f, 0},  {3.4f, -2}, {-8, 7},  {10, -7}};
    // One shape serves all nine discs because CreateFixture clones it. Centres (0, 0) and (1.7, 1)
    // are about 1.97 apart, just under the two radii's 2.0.
    b2CircleShape disc;
    disc.m_radius = 1.0f;
    for (const b2Vec2& spot : spots) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.bullet = true;
      def.linearDamping = 0.8f;
      def.position = spot;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      fixture.shape = &disc;
      fixture.density = 1.0f;
      fixture.friction = 0.3f;
      fixture.restitution = 0.8f;
      body->CreateFixture(&fixture);
      bodies.push_back(body);
    }
  }

  void launch() {
    // About 0.67 units a step at first; the slight y speed makes the hit on the pack off centre.
    bodies[0]->SetLinearVelocity(b2Vec2(40.0f, 0.5f));
    bodies[8]->SetAngularVelocity(-2.0f);
  }

  // Every body's position, angle and velocities after each of `steps` steps.
  uint64_t run(int steps) {
    uint64_t hash = 14695981039346656037ull;
    for (int s = 0; s < steps; ++s) {
      world.Step(kDt, 10, 10);
      for (b2Body* body : bodies) {
        fold(&hash, body->GetPosition().x);
        fold(&hash, body->GetPosition().y);
        fold(&hash, body->GetAngle());
        fold(&hash, body->GetLinearVelocity().x);
        fold(&hash, body->GetLinearVelocity().y);
        fold(&hash, body->GetAngularVelocity());
      }
    }
    return hash;
  }
};

class EndCounter : public b2ContactListener {
 public:
  void EndContact(b2Contact*) override { ends += 1; }
  int ends = 0;
};

}  // namespace

TEST(WorldState, ARestoredWorldStepsBitForBitAsANewOne) {
  Table fresh;
  fresh.launch();
  const uint64_t expected = fresh.run(120);

  Table kept;
  ASSERT_TRUE(kept.world.SaveState());
  for (int round = 0; round < 3; ++round) {
    // Round 0 runs straight on from SaveState, which shows that keeping the state does not itself
    // change the steps.
    if (round > 0) {
      ASSERT_TRUE(kept.world.RestoreState()) << "round " << round;
    }
    kept.launch();
    EXPECT_EQ(expected, kept.run(120)) << "round " << round;
  }
  // Restored part way through a run as well.
  ASSERT_TRUE(kept.world.RestoreState());
  kept.launch();
  // Stops after 7 steps, so the next restore starts from a different moment than the full runs
  // above.
  kept.run(7);
  ASSERT_TRUE(kept.world.RestoreState());
  kept.launch();
  EXPECT_EQ(expected, kept.run(120));
}

TEST(WorldState, RestoringEndsTheContactsThatTouchAndBringsBackTheFirstOnes) {
  Table table;
  ASSERT_TRUE(table.world.SaveState());
  // Read after SaveState, as this is the count that the restore must bring back.
  const int32 first = table.world.GetContactCount();
  EXPECT_GT(first, 0) << "the touching discs are paired up when the state is kept";
  EndCounter listener;
  table.world.SetContactListener(&listener);
  table.launch();
  table.run(60);
  int touching = 0;
  for (b2Contact* c = table.world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
  // Contacts also end during play, so only the ends added by the restore are compared with
  // `touching`.
  const int endsBefore = listener.ends;
  ASSERT_TRUE(table.world.RestoreState());
  EXPECT_EQ(touching, listener.ends - endsBefore);
  EXPECT_EQ(first, table.world.GetContactCount());
  for (b2Contact* c = table.world.GetContactList(); c; c = c->GetNext()) EXPECT_FALSE(c->IsTouching());
}

TEST(WorldState, WhatCannotBeComeBackToIsRefusedAndLeftAsItIs) {
  {
    Table table;
    EXPECT_FALSE(table.world.RestoreState()) << "nothing kept";
  }
  {
    Table table;
    table.run(1);
    EXPECT_FALSE(table.world.SaveState()) << "a world with contacts";
  }
  {
    Table table;
    b2DistanceJointDef joint;
    joint.Initialize(table.bodies[0], table.bodies[1], table.bodies[0]->GetPosition(),
                     table.bodies[1]->GetPosition());
    table.world.CreateJoint(&joint);
    EXPECT_FALSE(table.world.SaveState()) << "a world with a joint";
  }
  {
    Table table;
    ASSERT_TRUE(table.world.SaveState());
    table.launch();
    table.run(30);
    const int32 contacts = table.world.GetContactCount();
    const b2Vec2 where = table.bodies[0]->GetPosition();
    b2BodyDef def;
    table.world.CreateBody(&def);
    EXPECT_FALSE(table.world.RestoreState()) << "a body made since";
    // The refused restore must leave the contacts and the exact position as they were after the 30
    // steps.
    EXPECT_EQ(contacts, table.world.GetContactCount());
    EXPECT_EQ(where.x, table.bodies[0]->GetPosition().x);
  }
  {
    Table table;
    ASSERT_TRUE(table.world.SaveState());
    // bodies[8] dangles from here on, so nothing may call run() or launch() on this table.
    table.world.DestroyBody(table.bodies[8]);
    EXPECT_FALSE(table.world.RestoreState()) << "a body destroyed since";
  }
}
