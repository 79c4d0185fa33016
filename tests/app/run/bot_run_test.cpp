// The run played end to end by the steering bot: levels 1, 10 and 30 reach the finish from a fixed seed and
// a fresh data directory, and two runs started alike are the same frame for frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/random.h"
#include "tests/app/run/run_fixture.h"
#include "tests/support/steering_bot.h"

namespace run_tests {

namespace {

struct Frame {
  engine::Vector3 position;
  int score;
  bool operator==(const Frame&) const = default;
};

class BotRunTest : public RunTest {
 protected:
  // Plays a level from the menu with the bot until the run leaves GAME (or `frames` pass).
  AppState Play(int level, int frames, std::vector<Frame>* record = nullptr) {
    SetStoredLevel(level);
    LoadRun();
    App().ChangeState(AppState::GAME);
    testing_support::SteeringBot bot(Scene());
    for (int f = 0; f < frames && App().state == AppState::GAME; ++f) {
      bot.Tick();
      Step(1);
      if (record && Ball()->IsLive()) record->push_back({Ball()->transform()->position(), Progress().values.score.current});
    }
    return App().state;
  }
};

}  // namespace

class BotLevelTest : public BotRunTest, public ::testing::WithParamInterface<int> {};

// Each level from a fresh data directory (the fixture's) and the same seed.
TEST_P(BotLevelTest, ReachesTheFinish) {
  const int level = GetParam();
  engine::Random::Seed(20261230);
  const AppState end = Play(level, 60 * 120);
  EXPECT_EQ(end, AppState::GAMEWIN) << "ended in " << AppStateName(end) << " at z "
                                    << (Ball() ? Ball()->transform()->position().z : -1) << " of "
                                    << Progress().LevelDistanceFor(level);
  EXPECT_TRUE(Ball()->finishReached) << "won by landing on the finish plate";
  EXPECT_EQ(Progress().values.level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotLevelTest, ::testing::Values(1, 10, 30));

TEST_F(BotRunTest, TwoRunsStartedAlikeAreTheSameFrameForFrame) {
  std::vector<Frame> first, second;
  engine::Random::Seed(99);
  Play(10, 900, &first);
  // The same start again: a blank engine, a new application controller, a fresh data directory.
  testing_support::TempDataDir again;
  engine::DataDirectory::Set(again.path);
  engine::Prefs::ResetForTests(again.path);
  engine::Application::Get().ResetForTests();
  Quarno::Application::Controller::ResetForTests();
  engine::ScriptedInput::Clear();
  engine::Random::Seed(99);
  Play(10, 900, &second);
  ASSERT_GT(first.size(), 300u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace run_tests
