// A running hash of where every body of a world is after each physics step: two runs of the
// same match are the same match exactly when their hashes agree, step by step.
#pragma once

#include <cstdint>

class b2World;

class BodyHash {
 public:
  /// Folds the bit patterns of every body's position and angle (in the world's body order)
  /// into the hash and counts one step. The main thread calls it after each world step.
  void addStep(const b2World* world);
  /// Folds one number's bit pattern in (without counting a step): for a key of anything that
  /// must be seen to change to the bit.
  void addFloat(float value);
  /// Back to the empty hash (no steps).
  void reset();
  uint64_t value() const { return mValue; }
  long steps() const { return mSteps; }

  /// The hash of every step of every match of this run (the launcher's --hash prints it).
  static BodyHash& run();

 private:
  void addBits(uint32_t bits);

  uint64_t mValue = 14695981039346656037ull;  // FNV-1a offset basis
  long mSteps = 0;
};
