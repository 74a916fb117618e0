/*
 * Runs float bit patterns through FNV-1a byte by byte, so the order of calls changes the result.
 */
#include "match/BodyHash.h"

#include <box2d/box2d.h>

#include <cstring>

namespace {

uint32_t bitsOf(float value) {
  uint32_t bits = 0;
  // Keeps 0.0 and -0.0 apart, though they compare equal.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void BodyHash::addBits(uint32_t bits) {
  // Shifts take the low byte first, whatever the machine's byte order.
  for (int i = 0; i < 4; ++i) {
    mValue ^= (bits >> (8 * i)) & 0xffu;
    mValue *= 1099511628211ull;  // FNV-1a prime
  }
}

void BodyHash::addFloat(float value) { addBits(bitsOf(value)); }

void BodyHash::addStep(const b2World* world) {
  if (!world) return;
  for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    const b2Vec2& p = body->GetPosition();
    addBits(bitsOf(p.x));
    addBits(bitsOf(p.y));
    addBits(bitsOf(body->GetAngle()));
  }
  ++mSteps;
}

// Restores the offset basis, not zero.
void BodyHash::reset() { *this = BodyHash(); }

BodyHash& BodyHash::run() {
  static BodyHash hash;
  return hash;
}
