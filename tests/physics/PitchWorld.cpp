/*
 * Builds a small gravity-free Box2D world from a shape file and lets checks launch and track
 * bodies in it. The file's path is worked out once per program; each world then loads it into its
 * own cache before making bodies, because fixtures are looked up there by name. Callers work in
 * canvas units, divided by kPtm on the way in and multiplied by it on the way out. Failures while
 * building collect in mReady, so ready() has to be checked before the bodies are used.
 */
#include "physics/PitchWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/TempFolder.h"
#include "match/MatchPhysics.h"

namespace {

bool fileExists(const std::string& path) {
  return std::ifstream(path).good();
}

std::string writeWithScript() {
  // Holds the fallback shape file for the run; removed when the program ends.
  static TempFolder folder("physics");
  if (folder.path().empty()) {
    return "";
  }
  std::string out = folder.file("brimzel_list_body.plist");
  std::string command = "/usr/bin/python3 '" BRIMZEL_SOURCE_DIR "/tools/make_plist.py' '" + out + "'";
  if (std::system(command.c_str()) != 0 || !fileExists(out)) {
    return "";
  }
  std::printf("note: no generated %s yet, checking a fresh one from tools/make_plist.py\n",
              BRIMZEL_ASSETS_DIR "/brimzel_list_body.plist");
  return out;
}

std::string findShapeFile() {
  const char* chosen = std::getenv("BRIMZEL_SHAPE_FILE");
  // An empty variable counts as unset. A non-empty one is returned without a look at the disk, so
  // a wrong path shows as a failed load, not as a quiet fallback.
  if (chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  std::string asset = BRIMZEL_ASSETS_DIR "/brimzel_list_body.plist";
  return fileExists(asset) ? asset : writeWithScript();
}

}  // namespace

const std::string& PitchWorld::shapeFilePath() {
  static const std::string path = findShapeFile();
  return path;
}

PitchWorld::PitchWorld(const std::vector<b2Vec2>& discs, b2Vec2 ball)
    : mShapes(kPtm), mWorld(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  mReady = mShapes.addShapesWithFile(shapeFilePath());
  for (const b2Vec2& at : discs) {
    b2Body* disc = addBody(b2_dynamicBody, at, "player");
    disc->SetLinearDamping(kDiscDamping);
    disc->SetBullet(true);
    mDiscs.push_back(disc);
  }
  mBall = addBody(b2_dynamicBody, ball, "ball");
  mBall->SetLinearDamping(kBallDamping);
  mBall->SetAngularDamping(kBallDamping);
  addBody(b2_staticBody, b2Vec2(600, 320), "stadium");
  addBody(b2_staticBody, b2Vec2(600, 320), "stadium2");
  addBody(b2_staticBody, b2Vec2(130, 330), "goal_l");
  addBody(b2_staticBody, b2Vec2(1070, 330), "goal_r");
}

b2Body* PitchWorld::addBody(b2BodyType type, b2Vec2 canvas, const char* shape) {
  b2BodyDef def;
  def.type = type;
  def.position = b2Vec2(canvas.x / kPtm, canvas.y / kPtm);
  b2Body* body = mWorld->CreateBody(&def);
  // mReady stands last so that the fixtures are still added after an earlier failure, while that
  // failure is kept.
  mReady = mShapes.addFixturesToBody(body, shape) && body->GetFixtureList() != nullptr && mReady;
  return body;
}

float PitchWorld::radiusOf(const b2Body* body) {
  const b2Fixture* fixture = body->GetFixtureList();
  return fixture == nullptr ? 0.0f : fixture->GetShape()->m_radius * kPtm;
}

b2Vec2 PitchWorld::canvasPosition(const b2Body* body) {
  return kPtm * body->GetPosition();
}

void PitchWorld::shoot(b2Body* body, b2Vec2 towards, float speed) {
  b2Vec2 direction = towards - canvasPosition(body);
  direction.Normalize();
  body->SetLinearVelocity(speed * direction);
}

void PitchWorld::step() { MatchPhysics::step(*mWorld, kStep); }
