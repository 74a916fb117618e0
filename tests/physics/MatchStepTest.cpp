// One step of a match world: a long frame is cut into equal pieces no longer than 0.05 s, each a
// Box2D step with the match's iterations, so a stalled window moves the bodies as the same time
// in short frames would; the match, the computer's trials and their replicas all step this way.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/MatchPhysics.h"
#include "physics/PitchWorld.h"

namespace {

struct PiecesCase {
  float dt;    // s
  int pieces;
};

TEST(MatchStepTest, ALongFrameIsCutIntoPiecesOfAtMostAFiftiethOfASecond) {
  const PiecesCase cases[] = {{1.0f / 60.0f, 1}, {1.0f / 30.0f, 1}, {0.05f, 1}, {0.06f, 2},
                              {0.1f, 2},         {0.12f, 3},         {0.5f, 10}, {2.0f, 40}};
  for (const PiecesCase& c : cases) {
    EXPECT_EQ(c.pieces, MatchPhysics::stepPieces(c.dt)) << "a frame of " << c.dt << " s";
  }
}

/// The bit patterns of every body's position and angle, in the world's body order.
std::vector<float> placesOf(b2World& world) {
  std::vector<float> out;
  for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    out.push_back(body->GetPosition().x);
    out.push_back(body->GetPosition().y);
    out.push_back(body->GetAngle());
  }
  return out;
}

TEST(MatchStepTest, ALongFrameMovesTheBodiesAsItsPiecesWouldAndEachPieceIsSeen) {
  const std::vector<b2Vec2> discs = {{170, 320}, {300, 200}, {300, 440}, {450, 250}, {450, 390},
                                     {1030, 320}, {900, 200}, {900, 440}, {750, 250}, {750, 390}};
  PitchWorld stepped(discs, b2Vec2(600, 320));
  PitchWorld byHand(discs, b2Vec2(600, 320));
  ASSERT_TRUE(stepped.ready() && byHand.ready());
  for (PitchWorld* pitch : {&stepped, &byHand}) PitchWorld::shoot(pitch->disc(4), b2Vec2(600, 320), 40.0f);

  int seen = 0;
  MatchPhysics::step(stepped.world(), 0.12f, [&seen](const b2World&) { ++seen; });
  for (int i = 0; i < 3; ++i) byHand.world().Step(0.12f / 3.0f, 10, 10);
  EXPECT_EQ(3, seen) << "the hash sees every piece";
  const std::vector<float> a = placesOf(stepped.world());
  const std::vector<float> b = placesOf(byHand.world());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "not the same places to the bit";

  MatchPhysics::step(stepped.world(), 0.0f, [&seen](const b2World&) { ++seen; });
  EXPECT_EQ(3, seen) << "a frame of no time steps nothing";
}

}  // namespace
