// The C library's 48-bit generator with a state of its own: the competitions' shuffles and
// generated results draw from one of these, so a worker thread never shares a generator with
// the match (which draws from the process-wide lrand48) and a seed gives the same draws again.
#pragma once

#include <cstdint>

class Rand48 {
 public:
  /// The state srand48(seed) would give: the seed in the high 32 bits, 0x330E below them.
  explicit Rand48(uint32_t seed);
  /// The next value, as lrand48 gives it: a whole number from 0 to 2^31 - 1.
  long next();
  /// `next() mod count` as a whole number from 0 to count - 1 (0 when count is not positive).
  int below(int count);

  /// A seed for new work, on the main thread: with the launcher's --seed, a draw from the
  /// engine's random numbers (so a seeded run repeats); otherwise the time in seconds, mixed
  /// with a counter so two seeds of the same second differ.
  static uint32_t newSeed();

 private:
  unsigned short mState[3];
};
