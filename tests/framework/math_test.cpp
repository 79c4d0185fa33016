#include "framework/math.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/time/random.h"
#include "framework/list_random.h"

using Quarno::List_Random;
using Quarno::Math;

namespace {

TEST(MathTest, IntegerDrawsIncludeBothEnds) {
  engine::Random::Seed(1);
  EXPECT_EQ(Math::Random(3, 3), 3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Math::Random(0, 1));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));

  const std::array<int, 3> values{4, 8, 15};
  std::set<int> picked;
  for (int i = 0; i < 200; ++i) picked.insert(Math::Random(values));
  EXPECT_EQ(picked, (std::set<int>{4, 8, 15}));
  EXPECT_THROW(Math::Random(std::span<const int>()), std::out_of_range);

  const std::vector<std::string> names{"a", "b", "c"};
  std::set<std::string> chosen;
  for (int i = 0; i < 200; ++i) chosen.insert(List_Random::Random(names));
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_THROW(List_Random::Random(std::vector<int>()), std::out_of_range);
}

TEST(MathTest, RealDrawsStayWithinBothBounds) {
  engine::Random::Seed(2);
  for (int i = 0; i < 1000; ++i) {
    const float f = Math::Random(-1.5f, 2.0f);
    ASSERT_TRUE(f >= -1.5f && f <= 2.0f) << f;
    const float d = Math::Random(0.0, 0.25);
    ASSERT_TRUE(d >= 0.0f && d <= 0.25f) << d;
  }
}

// Finds, for every outcome 0..100 of the 101-value draw, a seed whose first draw gives it; then counts for
// how many of those 101 draws Probably(p) holds.
int SuccessesOver101Outcomes(double probability) {
  static const std::map<int, uint64_t> seedFor = [] {
    std::map<int, uint64_t> seeds;
    for (uint64_t seed = 0; seeds.size() < 101; ++seed) {
      engine::Random::Seed(seed);
      seeds.emplace(engine::Random::Range(0, 100), seed);
    }
    return seeds;
  }();
  int successes = 0;
  for (const auto& [outcome, seed] : seedFor) {
    engine::Random::Seed(seed);
    successes += Math::Probably(probability) ? 1 : 0;
  }
  return successes;
}

TEST(MathTest, ProbablyCountsOver101Outcomes) {
  struct Case {
    double probability;
    int successes;
  };
  for (const Case c : {Case{0, 0}, Case{30, 30}, Case{29.5, 30}, Case{50, 50}, Case{100, 100}, Case{100.5, 101},
                       Case{-5, 0}})
    EXPECT_EQ(SuccessesOver101Outcomes(c.probability), c.successes) << c.probability;
}

TEST(MathTest, RoundsHalvesToEven) {
  struct Case {
    float value, rounded;
  };
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-2.3f, -2}, Case{0.5f, 0}, Case{1.5f, 2},
                       Case{2.6f, 3}, Case{-3.5f, -4}, Case{0.49999997f, 0}})
    EXPECT_EQ(Math::Round(c.value), c.rounded) << c.value;
  EXPECT_EQ(Math::Round(2.5), 2.0);
  EXPECT_EQ(Math::Floor(-0.5f), -1.0f);
}

TEST(MathTest, ClampsAndLerps) {
  EXPECT_EQ(Math::Range(5, 0, 3), 3);
  EXPECT_EQ(Math::Range(-1, 0, 3), 0);
  EXPECT_EQ(Math::Range(2.5f, 0.0f, 3.0f), 2.5f);
  EXPECT_EQ(Math::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Math::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_EQ(Math::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_EQ(Math::Abs(-2147483647 - 1), -2147483647 - 1);  // wraps like the 32-bit negation, no overflow trap
}

TEST(MathTest, DoubleFormsComputeInSinglePrecision) {
  EXPECT_EQ(Math::Abs(-0.1), static_cast<double>(0.1f));
  EXPECT_EQ(Math::Range(0.1, 0.0, 1.0), static_cast<double>(0.1f));
  EXPECT_EQ(Math::Atan2(1.0, 0.0), static_cast<double>(std::atan2(1.0f, 0.0f)));
  EXPECT_EQ(Math::Rad2Deg(1.0), 57.295780181884766);
  EXPECT_EQ(Math::Deg2Rad(180.0), 180.0 * 0.01745329238474369);
}

}  // namespace
