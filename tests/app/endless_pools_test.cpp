// The run's piece pools over a long endless game: the live copies stay bounded through falls and revives.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/environment.h"
#include "app/run/elements.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "engine/scene/scene_manager.h"
#include "framework/pool.h"
#include "tests/support/game_scene_test.h"
#include "tests/support/steering_bot.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::SlopeController;

class EndlessPoolsTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);
    ASSERT_EQ(App().state, AppState::MENU);
    App().counter->mode = Quarno::CounterMode::ENDLESS;
    App().ChangeState(AppState::GAME);
  }
  SlopeController* Run() { return App().slopeController.Get(); }
  Quarno::Application::Entities::Elements& Pools() { return *Run()->elements; }
  int Streaks() { return Pools().characterDecoration2->Count(); }
  int TrackPieces() { return Pools().LiveCount() - Streaks(); }
  // Ends the run by letting the ball fall (the steering let go) and plays the lose sequence to its decision;
  // records the most streaks seen on the way.
  AppState FallAndDecide(int& mostStreaks) {
    engine::ScriptedInput::Clear();
    bot_.Release();
    for (int i = 0; i < 1200 && App().state != AppState::REVIVE && App().state != AppState::FINISH; ++i) {
      Step(1);
      mostStreaks = std::max(mostStreaks, Streaks());
    }
    return App().state;
  }
  testing_support::SteeringBot::Settings BotSettings() {
    testing_support::SteeringBot::Settings s;
    s.sampleStep = 1.0f;
    s.stepTime = 0.1f;
    s.horizon = 1.5f;
    return s;
  }
  testing_support::SteeringBot bot_{nullptr};
};

TEST_F(EndlessPoolsTest, RestartsBuildTheSameShortTrackAndFallsKeepTheStreaksBounded) {
  Step(1);
  const int freshTrack = TrackPieces();
  ASSERT_GT(freshTrack, 0);
  const int bound = Run()->environment->maxStreaks;
  int mostStreaks = 0, mostTrack = 0;
  for (int round = 0; round < 3; ++round) {
    bot_ = testing_support::SteeringBot(Run(), BotSettings());
    // A good way down the track first, so that a restart has far to come back from.
    for (int i = 0; i < 900 && App().state == AppState::GAME; ++i) {
      bot_.Tick();
      Step(1);
      mostStreaks = std::max(mostStreaks, Streaks());
      mostTrack = std::max(mostTrack, TrackPieces());
    }
    const AppState decided = FallAndDecide(mostStreaks);
    ASSERT_TRUE(decided == AppState::REVIVE || decided == AppState::FINISH) << "round " << round;
    // Revived (the revive screen resets the environment first) or started again from the finish screen.
    if (decided == AppState::REVIVE) Run()->environment->Reset();
    App().ChangeState(AppState::GAME);
    Step(1);
    // The new track starts at the ball, not where the old run ended.
    EXPECT_LE(TrackPieces(), 2 * freshTrack) << "round " << round;
  }
  EXPECT_LE(mostStreaks, bound);
  EXPECT_GT(mostStreaks, bound / 4) << "the speed streaks did not fly";
  EXPECT_LE(mostTrack, 4 * freshTrack);
  // Copies are reused: all that were ever made stay within what was live at once.
  EXPECT_LE(Pools().Capacity(), bound + 4 * freshTrack);
}

}  // namespace
