/*
 * Wraps nrand48 around a state held in each object, so the draws depend only on the seed and on
 * the earlier calls made on that same object.
 */
#include "competition/Rand48.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "engine/Random.h"

Rand48::Rand48(uint32_t seed) {
  mState[0] = 0x330E;
  mState[1] = static_cast<unsigned short>(seed & 0xFFFFu);
  mState[2] = static_cast<unsigned short>(seed >> 16);
}

long Rand48::next() { return nrand48(mState); }

// A draw of 47 with count 20 gives 7; the test also keeps a zero count away from the modulo.
int Rand48::below(int count) { return count > 0 ? static_cast<int>(next() % count) : 0; }

uint32_t Rand48::newSeed() {
  if (eng::Random::wasSeeded()) return static_cast<uint32_t>(eng::Random::randomInt(0, INT_MAX));
  static std::atomic<uint32_t> counter{0};
  return static_cast<uint32_t>(std::time(nullptr)) ^ (counter.fetch_add(1) * 0x9E3779B9u);
}
