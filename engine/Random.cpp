#include "engine/Random.h"

#include <mutex>
#include <random>

namespace eng {

namespace {
std::mutex gRandomMutex;
std::mt19937& generator() {
  static std::mt19937 engine(5489u);
  return engine;
}
}  // namespace

void Random::seed(uint32_t seed) {
  std::lock_guard<std::mutex> lock(gRandomMutex);
  generator().seed(seed);
}

int Random::randomInt(int min, int max) {
  if (max < min) return min;
  std::lock_guard<std::mutex> lock(gRandomMutex);
  std::uniform_int_distribution<int> distribution(min, max);
  return distribution(generator());
}

float Random::random01() {
  std::lock_guard<std::mutex> lock(gRandomMutex);
  std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
  return distribution(generator());
}

}  // namespace eng
