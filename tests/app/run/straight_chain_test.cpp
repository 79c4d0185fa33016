// 600 frames of GAME on an endless straight chain of plates, steered left and right by scripted drags on the
// touch area: the ball follows the drags and never falls.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run/elements.h"
#include "app/run/pieces.h"
#include "app/run/run_links.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "tests/app/run/run_fixture.h"

namespace run_tests {

namespace {

using Quarno::Application::Entities::Plate;
using Quarno::Application::Generators::Components;

// Builds one straight chain of four plates per step, end to end at x = 0, starting under the ball.
class StraightChain : public Quarno::Application::Generators::Plate {
 public:
  void Reset() override {
    position = {0, -1.3f, -1};
    index = 0;
    finished = false;
  }
  void Create() override {
    if (!Components::State()) return;
    auto* pools = Pools();
    for (int j = 0; j < 4; ++j) {
      auto* plate = dynamic_cast<Quarno::Application::Entities::Plate*>(pools->plate->Create());
      plate->transform()->SetLocalPosition(position);
      plate->SetIndex(++index);
      if (j == 0) {
        plate->EnableColliders(4);
        plate->SetSpeed(ChainSpeed(4, index));
      } else {
        plate->DisableColliders();
      }
      position.y -= 10;
      position.z += 12;
    }
  }

 private:
  Quarno::Application::Entities::Elements* Pools() { return Scene()->elements.Get(); }
  Quarno::Application::SlopeController* Scene() { return Quarno::Application::Run::Scene(); }
};
ENGINE_REGISTER_COMPONENT_AS(StraightChain, "Tests::StraightChain");

}  // namespace

TEST_F(RunTest, ScriptedDragsSteerTheBallDownAStraightChainFor600Frames) {
  LoadRun();
  // The plate generator hands over to the straight chain.
  Plates()->active = false;
  engine::GameObject* child = engine::GameObject::Create("Straight", Driver()->transform());
  auto* chain = child->AddComponent<StraightChain>();
  Driver()->components.plate = chain;
  Pools()->Clear();
  Driver()->Reset();
  Driver()->UpdateComponents();

  App().ChangeState(AppState::GAME);
  ASSERT_EQ(App().state, AppState::GAME);
  // Drags of 60 pixels, right, left, left, right, ... each over 12 frames, 50 frames apart.
  const int start = engine::Time::frameCount() + 20;
  const float w = static_cast<float>(engine::Input::screenWidth());
  const float y = 700;
  for (int k = 0; k < 11; ++k) {
    const float dx = (k % 4 == 0 || k % 4 == 3) ? 60.0f : -60.0f;
    engine::ScriptedInput::Drag(start + 50 * k, {w / 2, y}, {w / 2 + dx, y}, 12);
  }
  float minX = 0, maxX = 0;
  for (int f = 0; f < 600; ++f) {
    Step(1);
    ASSERT_EQ(App().state, AppState::GAME) << "frame " << f << " in " << AppStateName(App().state);
    const engine::Vector3 p = Ball()->transform()->localPosition();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    ASSERT_LE(std::abs(p.x), 3.1f) << "frame " << f;
  }
  EXPECT_TRUE(Ball()->IsLive());
  EXPECT_GT(maxX, 1.0f) << "the drags moved the ball right";
  EXPECT_LT(minX, -1.0f) << "and left";
  EXPECT_GT(Ball()->transform()->localPosition().z, 400) << "and it rolled on";
  EXPECT_GE(Progress().values.score.current, 600);
}

}  // namespace run_tests
