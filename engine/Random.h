// The engine's uniform random numbers: seeded once (the launcher's --seed), thread-safe.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  static void seed(uint32_t seed);
  /// A whole number from min to max, both included.
  static int randomInt(int min, int max);
  /// A number in [0, 1).
  static float random01();
};

}  // namespace eng
