// The currency bar follows the board record in the run scene and across scene loads, and the finish screen's
// paid mission skip is kept even when the screen leaves before the panel's animation ends.
#include <gtest/gtest.h>

#include "data/game_data_dao.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/ui/text.h"
#include "tests/ui/run_screens/run_screens_fixture.h"
#include "ui/screens/finish.h"
#include "ui/widgets/display_currency.h"
#include "ui/widgets/display_missions.h"

namespace run_screens_tests {
namespace {

using Quarno::GameDataDao;
using Quarno::Application::Widgets::DisplayCurrency;
using Outcome = engine::AdShowOutcome;

class CurrencyBarTest : public RunScreensTest {
 protected:
  std::string DiamondText(const std::string& scenePath) {
    auto* t = Get<engine::Text>(scenePath + "/Diamond/Value");
    return t ? t->text : "<none>";
  }
};

TEST_F(CurrencyBarTest, TheBarFollowsTheRecordAndSurvivesSceneLoadsBothWays) {
  LoadRun();
  auto* bar = Get<DisplayCurrency>("Canvas/Screens/DisplayCurrency");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->subscribed());
  GameDataDao& dao = *App().dao;
  dao.AddDiamond(7);
  EXPECT_EQ(DiamondText("Canvas/Screens/DisplayCurrency"), std::to_string(dao.dataModel.diamond));
  const size_t listeners = GameDataDao::OnDiamondChange.Count();

  // To the board and back: the bar of the scene that went away hears nothing, the new one follows.
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
  Step(10);
  dao.AddDiamond(3);
  dao.AddGold(100);
  dao.NotifyExpChange();
  Step(2);
  auto* boardBar = Get<DisplayCurrency>("Canvas/Screens/DisplayCurrency");
  ASSERT_NE(boardBar, nullptr);
  EXPECT_TRUE(boardBar->subscribed());
  EXPECT_EQ(DiamondText("Canvas/Screens/DisplayCurrency"), std::to_string(dao.dataModel.diamond));
  EXPECT_EQ(GameDataDao::OnDiamondChange.Count(), listeners);  // the run scene's bar has let go
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  Step(10);
  bar = Get<DisplayCurrency>("Canvas/Screens/DisplayCurrency");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(DiamondText("Canvas/Screens/DisplayCurrency"), std::to_string(dao.dataModel.diamond));
  dao.AddDiamond(1);
  EXPECT_EQ(DiamondText("Canvas/Screens/DisplayCurrency"), std::to_string(dao.dataModel.diamond));
  EXPECT_EQ(GameDataDao::OnDiamondChange.Count(), listeners);  // no subscription of a gone bar is left

  // A bar that is hidden stops listening, and listens again when it is shown.
  bar->Destroy(true);
  EXPECT_FALSE(bar->subscribed());
  bar->Create(true);
  EXPECT_TRUE(bar->subscribed());
}

TEST_F(CurrencyBarTest, TheExperienceBarStartsAtAFifthAndApproachesFull) {
  EXPECT_DOUBLE_EQ(DisplayCurrency::ExpFill(0, 10), 0.2);
  EXPECT_DOUBLE_EQ(DisplayCurrency::ExpFill(10, 10), 0.2 + 0.8 * 10.0 / 11.0);
}

class MissionSkipTest : public RunScreensTest {};

TEST_F(MissionSkipTest, APaidSkipReplacesTheMissionOnceEvenWhenTheScreenLeavesAtOnce) {
  Ads({Outcome::WATCH});
  LoadRun();
  Quarno::TaskBiz& tasks = *App().taskBiz;
  tasks.mission->state = Quarno::MissionState::NORMAL;
  tasks.mission->values.attempts = 5;  // the offer is made above four attempts
  const int index = tasks.mission->GetIndex();
  LoseRun(150);
  ASSERT_TRUE(StepUntil(AppState::FINISH, 120));
  auto* panel = Get<Quarno::Application::Widgets::DisplayMissions>("Canvas/Screens/Finish/Top/Missions");
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 240 && !panel->offering(); ++i) Step(1);
  ASSERT_TRUE(panel->offering());
  Seconds(0.8f);  // the skip button has popped in
  DoubleTap("Canvas/Screens/Finish/Top/Missions/Skip");
  Watch(1.0f);
  EXPECT_EQ(rewardedShown, 1);
  EXPECT_EQ(Paid("skipMission"), 1);
  EXPECT_EQ(tasks.mission->GetIndex(), index + 1);  // replaced with the result, not after the animation
  // The player leaves before the panel has come back with the next mission.
  Tap("Canvas/Screens/Finish/Actions/Restart");
  ASSERT_TRUE(StepUntil(AppState::GAME, 120));
  Seconds(2.0f);
  EXPECT_EQ(tasks.mission->GetIndex(), index + 1);
  EXPECT_EQ(tasks.mission->values.attempts, 0);
}

}  // namespace
}  // namespace run_screens_tests
