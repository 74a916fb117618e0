// A bare Box2D world holding the match's bodies where the match puts them, for physics checks.
#pragma once

#include "engine/ShapeCache.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class PitchWorld {
 public:
  static constexpr float kPtm = 32.0f;         // canvas units per metre
  static constexpr float kStep = 1.0f / 60.0f;  // s
  static constexpr float kBallDamping = 1.5f;   // linear and angular, as a restart leaves it
  static constexpr float kDiscDamping = 1.0f;

  /// The shape file the checks run on: $BRIMZEL_SHAPE_FILE if set, else the generated asset,
  /// else one written by tools/make_plist.py into a temporary folder (the asset generator may
  /// not have run yet). Empty if none could be had.
  static const std::string& shapeFilePath();

  /// Builds in the match's order: the discs at the given canvas points, the ball, the two
  /// stadium bodies, the left and the right goal. Zero gravity.
  PitchWorld(const std::vector<b2Vec2>& discs, b2Vec2 ball);

  /// False if the shape file did not load or a body got no fixtures.
  bool ready() const { return mReady; }
  b2World& world() { return *mWorld; }
  b2Body* ball() { return mBall; }
  b2Body* disc(int index) { return mDiscs[index]; }

  /// Radius of the body's first fixture, in canvas units.
  static float radiusOf(const b2Body* body);
  /// Body centre in canvas units.
  static b2Vec2 canvasPosition(const b2Body* body);
  /// Sets a velocity of speed m/s from the body's centre towards a canvas point.
  static void shoot(b2Body* body, b2Vec2 towards, float speed);

  /// One frame of the match: 1/60 s, stepped as the match steps its world (MatchPhysics::step).
  void step();

 private:
  b2Body* addBody(b2BodyType type, b2Vec2 canvas, const char* shape);

  eng::ShapeCache mShapes;
  std::unique_ptr<b2World> mWorld;
  std::vector<b2Body*> mDiscs;
  b2Body* mBall = nullptr;
  bool mReady = true;
};
