// One input of the shape-file fuzz target, replayed by the tests on every kept crash input: the
// bytes as a shape file, then every body it defines built into a world the way the match builds
// its pitch, launched at full speed and stepped.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ShapeCache.h"

namespace fuzzinput {

/// "" when the loader and the physics handled the bytes as they should (refused, or built a
/// world that stays finite); otherwise what went wrong. A crash or a sanitizer report is the
/// other way an input fails.
inline std::string runShapeFile(const uint8_t* data, size_t size) {
  eng::ShapeCache cache(32.0f);
  if (!cache.addShapesWithData(data, size, "fuzz.plist")) {
    return cache.shapeCount() == 0 ? "" : "a refused file left definitions behind";
  }
  b2World world(b2Vec2(0.0f, 0.0f));
  std::vector<b2Body*> moving;
  for (const std::string& name : cache.shapeNames()) {
    b2Vec2 anchor = cache.anchorPointForShape(name);
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return "anchor of '" + name + "' is not finite";
    for (b2BodyType type : {b2_staticBody, b2_dynamicBody}) {
      b2BodyDef def;
      def.type = type;
      def.position.Set(600.0f / 32.0f, 320.0f / 32.0f);  // the kick-off spot, where the ball starts
      def.linearDamping = 1.0f;
      def.bullet = type == b2_dynamicBody;
      b2Body* body = world.CreateBody(&def);
      if (!cache.addFixturesToBody(body, name)) return "a loaded definition '" + name + "' gives no fixtures";
      if (type == b2_dynamicBody) moving.push_back(body);
    }
  }
  for (size_t i = 0; i < moving.size(); ++i) {
    const float angle = 0.7f * static_cast<float>(i);
    moving[i]->SetLinearVelocity(46.875f * b2Vec2(std::cos(angle), std::sin(angle)));  // full speed, m/s
  }
  for (int step = 0; step < 30; ++step) world.Step(1.0f / 60.0f, 10, 10);
  for (const b2Body* body : moving) {
    const b2Vec2 p = body->GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle())) {
      return "a body left the finite numbers after stepping";
    }
  }
  return "";
}

}  // namespace fuzzinput
