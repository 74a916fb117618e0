// Hard's trials on a list of positions, every body followed step by step: one line per
// position with a hash of the bits of every disc's and the ball's position, angle and
// velocity after every step of every trial. Two builds of Box2D that move the bodies the same
// give the same lines; the smallest difference in any float changes a hash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ShapeCache.h"
#include "match/ComputerSearch.h"

namespace trialtrace {

constexpr float kDt = 1.0f / 30.0f;  // the match's world step
constexpr float kWindowDt = 1.0f / 60.0f;  // a window drawing twice as often steps this far

inline void fold(uint64_t* hash, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    *hash ^= (bits >> (8 * i)) & 0xffu;
    *hash *= 1099511628211ull;  // FNV-1a
  }
}

inline void foldBody(uint64_t* hash, const b2Body* body) {
  fold(hash, body->GetPosition().x);
  fold(hash, body->GetPosition().y);
  fold(hash, body->GetAngle());
  fold(hash, body->GetLinearVelocity().x);
  fold(hash, body->GetLinearVelocity().y);
  fold(hash, body->GetAngularVelocity());
}

/// How the trials of a position get their world: one replica reset for each trial, as the
/// search does, or a new replica for every trial.
enum class Worlds { Reset, New };

/// The trace of one position: "index trials steps hash".
inline std::string tracePosition(const eng::ShapeCache& shapes, const ComputerSearch::Pitch& pitch, int index,
                                 float dt, Worlds worlds = Worlds::Reset) {
  std::unique_ptr<ComputerSearch::ReplicaWorld> kept;
  const std::vector<ComputerSearch::Candidate> list = ComputerSearch::candidates(Hard, pitch);
  uint64_t hash = 14695981039346656037ull;
  long steps = 0;
  for (const ComputerSearch::Candidate& c : list) {
    if (!kept || worlds == Worlds::New) kept = std::make_unique<ComputerSearch::ReplicaWorld>(shapes, pitch);
    ComputerSearch::ReplicaWorld& world = *kept;
    world.resetTrialWorld();
    world.launchTrialDisc(c.disc, c.velocity);
    for (int s = 0; s < ComputerSearch::kTrialSteps; ++s) {
      world.stepTrialWorld(dt);
      steps += 1;
      for (int d = 0; d < 10; ++d) foldBody(&hash, world.disc(d));
      foldBody(&hash, world.ball());
    }
  }
  char line[96];
  std::snprintf(line, sizeof line, "%d %zu %ld %016llx", index, list.size(), steps,
                static_cast<unsigned long long>(hash));
  return line;
}

inline std::vector<std::string> trace(const eng::ShapeCache& shapes, const std::vector<ComputerSearch::Pitch>& pitches,
                                      float dt = kDt, Worlds worlds = Worlds::Reset) {
  std::vector<std::string> lines;
  for (size_t p = 0; p < pitches.size(); ++p) {
    lines.push_back(tracePosition(shapes, pitches[p], static_cast<int>(p), dt, worlds));
  }
  return lines;
}

}  // namespace trialtrace
