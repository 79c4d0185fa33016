// The menu and the in-run HUD on the real scene: the start button starts the run once.
#include <gtest/gtest.h>

#include "data/counter.h"
#include "tests/ui/run_screens/run_screens_fixture.h"
#include "ui/screens/game.h"
#include "ui/screens/menu.h"

namespace run_screens_tests {
namespace {

TEST_F(RunScreensTest, TheStartButtonRequestsGameOnceEvenWhenTappedTwice) {
  LoadRun();
  ASSERT_EQ(App().state, AppState::MENU);
  Seconds(1);  // the menu's entries have come in
  auto* menu = Get<Quarno::Application::Screens::Menu>("Canvas/Screens/Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShown());
  DoubleTap("Canvas/Screens/Menu/Start");
  ASSERT_TRUE(StepUntil(AppState::GAME, 60));
  EXPECT_EQ(App().p, AppState::MENU);
  Seconds(0.5);
  EXPECT_FALSE(menu->IsShown());
  auto* game = Get<Quarno::Application::Screens::Game>("Canvas/Screens/Game");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->IsShown());
  EXPECT_EQ(App().state, AppState::GAME);  // the second tap did not start a second run
}

}  // namespace
}  // namespace run_screens_tests
