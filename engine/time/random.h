// The game's one random source: seedable, so a test or a --seed run replays the same draws.
#pragma once

#include <cstdint>

namespace engine {

// Process-wide pseudo-random source (a 64-bit Mersenne twister with our own, portable range mapping).
// Seeded from the wall clock on first use unless Seed was called.
class Random {
 public:
  // Restarts the sequence from `seed`.
  static void Seed(uint64_t seed);
  // The seed the current sequence started from (seeds from the clock first when none was given).
  static uint64_t GetSeed();

  // A uniform integer in [min, maxInclusive]; the bounds are swapped when given in the wrong order.
  static int Range(int min, int maxInclusive);
  // A uniform number in [0, 1).
  static double Value();
  // A uniform number in [min, max], both ends included.
  static float Range(float min, float max);
};

}  // namespace engine
