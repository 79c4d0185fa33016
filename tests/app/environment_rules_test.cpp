// The run environment's rules that need no scene: the revive decision, the streak count, the menu music and
// the canvas match.
#include <gtest/gtest.h>

#include "app/environment.h"
#include "app/slope_controller.h"

namespace {

using Quarno::Application::Environment;
using Quarno::Application::SlopeController;

// The third argument is a gate of its own: the cases pass true, so score and count alone decide
// there.
TEST(EnvironmentRules, ReviveNeedsAScoreAbove199AndAtMostTwoRevivesUsed) {
  struct Case {
    int revives, score;
    bool revive;
  };
  // 199 and 200 straddle the score edge. {3, 5000} shows that a high score can't lift the limit on
  // revives.
  const Case cases[] = {{0, 199, false}, {0, 200, true}, {2, 200, true}, {3, 5000, false}, {1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Environment::ShouldOfferRevive(c.revives, c.score, true), c.revive)
        << c.revives << " revives, score " << c.score;
  // No revive used and 500 points would pass, so only the false flag can refuse here.
  EXPECT_FALSE(Environment::ShouldOfferRevive(0, 500, false));
}

TEST(EnvironmentRules, StreaksStartAbove50) {
  // In these cases the count is speed / 50 rounded up (50.01 gives 2, 100.5 gives 3), but 50
  // itself gives 0, so 1 never appears.
  const std::pair<float, int> cases[] = {{0, 0}, {50, 0}, {50.01f, 2}, {100, 2}, {100.5f, 3}, {120, 3}};
  for (auto [speed, count] : cases) EXPECT_EQ(Environment::StreakCount(speed), count) << speed;
}

TEST(EnvironmentRules, MenuMusicCyclesOverFourClips) {
  EXPECT_EQ(Environment::BgmFor(1), "bgm/bj0");
  EXPECT_EQ(Environment::BgmFor(4), "bgm/bj3");
  EXPECT_EQ(Environment::BgmFor(5), "bgm/bj0");
  // An index of 0 wraps back to the last clip; a plain (n - 1) % 4 would give -1 in C++.
  EXPECT_EQ(Environment::BgmFor(0), "bgm/bj3");
}

TEST(EnvironmentRules, CanvasMatchesTheHeightOnlyAboveSixTenths) {
  EXPECT_EQ(SlopeController::CanvasMatchFor(600, 1000), 0.0f);
  EXPECT_EQ(SlopeController::CanvasMatchFor(601, 1000), 1.0f);
  EXPECT_EQ(SlopeController::CanvasMatchFor(1080, 1920), 0.0f);
  // A height of 0 must give 0: a float division would yield infinity, which is above 0.6.
  EXPECT_EQ(SlopeController::CanvasMatchFor(1080, 0), 0.0f);
}

}  // namespace
