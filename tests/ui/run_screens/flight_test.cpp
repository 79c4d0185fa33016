// The currency flight: its icons follow a Catmull-Rom path, and the caller's action runs exactly once however
// the burst ends.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"
#include "ui/effects/catmull_rom_path.h"
#include "ui/effects/ui_particle_move.h"

namespace {

using Quarno::Application::Effects::CatmullRomPath;
using Quarno::Application::Effects::IconType;
using Quarno::Application::Effects::UIParticleMove;
using engine::Vector3;

// Three control points at 15 samples each give 45 samples. Index 22 is the middle one, and the
// tolerance of 5 allows for it not falling exactly on the middle point.
TEST(CatmullRomPathTest, SamplesEndOnTheLastPointAndAClosedPathLoops) {
  const Vector3 open[] = {{0, 0, 0}, {100, 50, 0}, {200, 0, 0}};
  const auto path = CatmullRomPath::Sample(open, 15);
  ASSERT_EQ(path.size(), 45u);
  EXPECT_NEAR(path.back().x, 200, 1e-3);
  EXPECT_NEAR(path[22].x, 100, 5);  // the middle sample passes by the middle point
  EXPECT_GT(path.front().x, 0);     // the first sample lies just past the start
  const auto padded = CatmullRomPath::PadControlPoints(open);
  EXPECT_EQ(padded.front(), Vector3(-100, -50, 0));  // the start mirrored through its neighbour
  // The first and last points are equal, which marks the path as closed. Its padding then wraps
  // round instead of mirroring: the point before the repeated end goes in front, and the second
  // point goes behind.
  const Vector3 closed[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 0, 0}};
  const auto loop = CatmullRomPath::PadControlPoints(closed);
  EXPECT_EQ(loop.front(), closed[2]);
  EXPECT_EQ(loop.back(), closed[1]);
  // A single point has no segment to sample, so it comes back as one sample rather than 15.
  EXPECT_EQ(CatmullRomPath::Sample(std::span<const Vector3>(open, 1), 15).size(), 1u);
}

class FlightTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixes the frame length, so Step(120) is two seconds of flight on any machine.
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    effect = engine::SceneFile::InstantiatePrefab("prefabs/Effects/UIParticleMove", canvas->transform());
    ASSERT_NE(effect, nullptr);
    Step(2);
    fly = UIParticleMove::Instance();
    ASSERT_NE(fly, nullptr);
  }
  // The action holds a reference to the counter, so the counter must outlive the burst.
  UIParticleMove::Action Count(int& n) {
    return [&n] { ++n; };
  }
  engine::GameObject* canvas = nullptr;
  engine::GameObject* effect = nullptr;
  UIParticleMove* fly = nullptr;
};

TEST_F(FlightTest, EachBurstCallsBackOnceWhenItsFirstIconLands) {
  int a = 0, b = 0;
  fly->IconFly(IconType::Diamond, 1, {0, 0, 0}, {300, 800, 0}, Count(a));  // below MinIcon: MinIcon icons fly
  fly->IconFly(IconType::Coin, 50, {0, 0, 0}, {300, 800, 0}, Count(b));    // beside it, on the same queue
  Step(1);
  EXPECT_EQ(a + b, 0);
  Step(120);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // The request for 1 icon is raised to MinIcon and the one for 50 is cut to MaxIcon, so together
  // they need this many.
  EXPECT_GE(fly->idleIcons(), static_cast<size_t>(fly->MaxIcon + fly->MinIcon));  // every icon came back
  const size_t made = fly->madeIcons();
  fly->IconFly(IconType::Empty, 3, {0, 0, 0}, {10, 10, 0}, Count(a));
  Step(120);
  // The counter a already stood at 1 from the first burst.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(fly->madeIcons(), made);  // reused, none made
}

TEST_F(FlightTest, TheActionRunsOnceWhenTheEffectIsHiddenOrDestroyedMidFlight) {
  int hidden = 0, destroyed = 0;
  fly->IconFly(IconType::Diamond, 5, {0, 0, 0}, {300, 800, 0}, Count(hidden));
  Step(5);
  effect->SetActive(false);
  // Checked without a Step in between: hiding the effect must run the action at once. The 120
  // frames after it is shown again must not run it a second time.
  EXPECT_EQ(hidden, 1);
  effect->SetActive(true);
  Step(120);
  EXPECT_EQ(hidden, 1);
  fly->IconFly(IconType::Diamond, 5, {0, 0, 0}, {300, 800, 0}, Count(destroyed));
  Step(5);
  engine::Destroy(effect);
  // Unlike hiding, destruction is given frames to complete before the count is checked.
  Step(120);
  EXPECT_EQ(destroyed, 1);
}

// The component is added by hand to an empty object, without the prefab's icons. The action must
// then run inside IconFly itself, before any frame passes, and not again later.
TEST_F(FlightTest, WithoutAnIconToFlyTheActionStillRuns) {
  engine::GameObject* bare = engine::GameObject::Create("Bare", canvas->transform(), true);
  auto* empty = bare->AddComponent<UIParticleMove>();
  empty->states.create = true;
  Step(2);
  int n = 0;
  empty->IconFly(IconType::Coin, 4, {0, 0, 0}, {1, 1, 0}, Count(n));
  EXPECT_EQ(n, 1);
  Step(60);
  EXPECT_EQ(n, 1);
}

}  // namespace
