#include "engine/time/random.h"

#include <chrono>
#include <mutex>
#include <random>
#include <utility>

namespace engine {

namespace {

struct RandomState {
  std::mutex mutex;
  bool seeded = false;
  uint64_t seed = 0;
  std::mt19937_64 engine;

  void EnsureSeeded() {
    if (seeded) return;
    using namespace std::chrono;
    Reseed(static_cast<uint64_t>(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count()));
  }
  void Reseed(uint64_t value) {
    seeded = true;
    seed = value;
    engine.seed(value);
  }
  // Uniform in [0, span] without modulo bias.
  uint64_t Below(uint64_t span) {
    if (span == UINT64_MAX) return engine();
    const uint64_t n = span + 1;
    const uint64_t threshold = (0 - n) % n;  // 2^64 mod n: the draws below it would favour small results
    uint64_t x;
    do {
      x = engine();
    } while (x < threshold);
    return x % n;
  }
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.Reseed(seed);
}

uint64_t Random::GetSeed() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.EnsureSeeded();
  return s.seed;
}

int Random::Range(int min, int maxInclusive) {
  if (maxInclusive < min) std::swap(min, maxInclusive);
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.EnsureSeeded();
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - min);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(s.Below(span)));
}

double Random::Value() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.EnsureSeeded();
  return static_cast<double>(s.engine() >> 11) * (1.0 / 9007199254740992.0);
}

float Random::Range(float min, float max) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.EnsureSeeded();
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  const float t = static_cast<float>(s.engine() >> 40) / 16777215.0f;
  return min + (max - min) * t;
}

}  // namespace engine
