#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Value());
    out.push_back(Random::Range(-1.0f, 1.0f));
  }
  return out;
}

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
  Random::Seed(12345);
  EXPECT_EQ(Random::GetSeed(), 12345u);
  const auto first = Draws();
  Random::Seed(12345);
  EXPECT_EQ(Draws(), first);
  Random::Seed(54321);
  EXPECT_NE(Draws(), first);
}

TEST(RandomTest, IntegerRangeIncludesBothEndsAndNothingOutside) {
  Random::Seed(7);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 1}, Case{-3, 2}, Case{5, 5}, Case{4, -2}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
    const int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    EXPECT_EQ(*seen.begin(), lo);
    EXPECT_EQ(*seen.rbegin(), hi);
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1);
  }
  for (int i = 0; i < 100; ++i) Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
}

TEST(RandomTest, RealDrawsStayInTheirIntervals) {
  Random::Seed(99);
  for (int i = 0; i < 10000; ++i) {
    const double v = Random::Value();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    const float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
}

}  // namespace
