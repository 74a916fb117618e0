/*
 * Gives each thread its own generator, seeded from the shared seed and the thread's stream number.
 * Reseeding does not reach into other threads: it raises a generation counter, and a thread
 * reseeds itself at its next draw when its own copy differs. Draws therefore need no lock.
 */
#include "engine/Random.h"

#include <atomic>
#include <random>
#include <thread>

namespace eng {

namespace {

std::atomic<uint32_t> gSeed{5489u};
std::atomic<uint32_t> gGeneration{0};
std::atomic<uint32_t> gNextStream{1};
std::atomic<bool> gSeeded{false};
// Static initialisation runs on the main thread: its stream is number 0.
const std::thread::id gMainThread = std::this_thread::get_id();

struct Stream {
  std::mt19937 engine;
  // Differs from the initial generation 0, so a thread's first draw seeds its engine.
  uint32_t generation = ~0u;
  uint32_t index = 0;
  bool numbered = false;
};

std::mt19937& generator() {
  thread_local Stream stream;
  if (!stream.numbered) {
    stream.index = std::this_thread::get_id() == gMainThread ? 0u : gNextStream.fetch_add(1);
    stream.numbered = true;
  }
  uint32_t generation = gGeneration.load();
  if (stream.generation != generation) {
    std::seed_seq seq{gSeed.load(), stream.index};
    stream.engine.seed(seq);
    stream.generation = generation;
  }
  return stream.engine;
}

}  // namespace

void Random::seed(uint32_t seed) {
  gSeed.store(seed);
  gNextStream.store(1);
  // Raised after the seed is stored, so a thread that sees the new generation also reads the new
  // seed.
  gGeneration.fetch_add(1);
  gSeeded.store(true);
}

bool Random::wasSeeded() { return gSeeded.load(); }

int Random::randomInt(int min, int max) {
  // The distribution requires min <= max; a reversed range such as (5, 2) gives 5 without using up
  // a draw.
  if (max < min) return min;
  std::uniform_int_distribution<int> distribution(min, max);
  return distribution(generator());
}

float Random::random01() {
  std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
  return distribution(generator());
}

}  // namespace eng
