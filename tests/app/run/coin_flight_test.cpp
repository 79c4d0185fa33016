// A coin picked up in GAME: one pickup icon flies from where the ball is on screen to the currency bar's
// diamond and goes back to its pool; the diamond is credited once, at the pickup, and the bar shows it.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/run/pieces.h"
#include "data/game_data_dao.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "framework/text.h"
#include "tests/app/run/run_fixture.h"
#include "ui/effects/ui_particle_move.h"
#include "ui/widgets/display_currency.h"

namespace run_tests {
namespace {

using Quarno::Application::Effects::UIParticleMove;
using Quarno::Application::Entities::Coin;

TEST_F(RunTest, APickedUpCoinFliesFromTheBallToTheBarAndIsCreditedOnce) {
  LoadRun("Application");
  App().ChangeState(AppState::GAME);
  Step(2);
  UIParticleMove* effect = UIParticleMove::Instance();
  ASSERT_NE(effect, nullptr);
  Quarno::Pool* pickups = effect->poolDiamond.Get();
  ASSERT_NE(pickups, nullptr) << "the effect's pickup pool is bound";
  engine::GameObject* bar = Scene()->diamondTarget.Get();
  ASSERT_NE(bar, nullptr);
  const int diamonds = App().dao->dataModel.diamond;

  auto* coin = dynamic_cast<Coin*>(Pools()->coin->Create());
  ASSERT_NE(coin, nullptr);
  coin->transform()->SetPosition(Ball()->transform()->position());
  const engine::Vector3 ballScreen = Scene()->cameras.main->GetComponent<engine::Camera>()->WorldToScreenPoint(
      Ball()->transform()->position());
  Ball()->OnTriggerEnter(coin->gameObject()->GetComponent<engine::BoxCollider>());

  EXPECT_EQ(App().dao->dataModel.diamond, diamonds + 1) << "credited at the pickup";
  ASSERT_EQ(pickups->Count(), 1) << "one flight";
  Quarno::Node* icon = pickups->Element(0);
  // The pickup is made inside the effect (so inside the canvas), and starts over the ball.
  EXPECT_EQ(icon->transform()->parent(), effect->transform());
  // It starts over the ball: its place, taken to the screen through the effect's last layout, is the ball's.
  engine::Matrix4 toScreen;
  ASSERT_TRUE(engine::UiLayout::LocalToScreen(effect->gameObject(), toScreen));
  const engine::Vector4 onScreen = toScreen * engine::Vector4(icon->transform()->localPosition(), 1);
  EXPECT_LT(glm::length(engine::Vector2(onScreen) - engine::Vector2(ballScreen)), 1.0f);

  Step(40);  // the 0.5 s flight
  EXPECT_EQ(pickups->Count(), 0) << "back in its pool";
  EXPECT_LT(glm::length(icon->transform()->position() - bar->transform()->position()), 1e-2f) << "ended on the bar";
  EXPECT_EQ(App().dao->dataModel.diamond, diamonds + 1) << "the flight credits nothing more";
  auto* display = dynamic_cast<Quarno::Application::Widgets::DisplayCurrency*>(Scene()->displayCurrency.Get());
  ASSERT_NE(display, nullptr);
  ASSERT_NE(display->txtDiamond.Get(), nullptr);
  const auto* label = display->txtDiamond->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, std::to_string(diamonds + 1));
}

}  // namespace
}  // namespace run_tests
