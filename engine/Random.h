// The engine's uniform random numbers: seeded once (the launcher's --seed), thread-safe.
// Each thread draws from its own stream derived from the seed (the main thread's first), so
// what the main thread draws never depends on how busy a worker thread was.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  /// Reseeds every stream (threads that already drew start over from the new seed).
  static void seed(uint32_t seed);
  /// Whether seed() was called in this run (the launcher's --seed): draws are then repeatable,
  /// and work that would otherwise take the time as its seed (a new season) takes a draw instead.
  static bool wasSeeded();
  /// A whole number from min to max, both included.
  static int randomInt(int min, int max);
  /// A number in [0, 1).
  static float random01();
};

}  // namespace eng
