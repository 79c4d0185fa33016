// The application controller: its state machine, its start-up and the rules it carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller.h"
#include "app/saves.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/game_flags.h"
#include "data/task_biz.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "services/ads_adapter.h"
#include "services/ads_manager.h"
#include "services/notification_manager.h"
#include "tests/app/app_fixture.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

// A controller that records which state handler ran, without services or scenes.
class RecordingController : public Controller {
 public:
  std::vector<std::string> calls;
  void OnLose() override { calls.push_back("OnLose"); }
  void OnMenu() override { calls.push_back("OnMenu"); }
  void OnReady() override { calls.push_back("OnReady"); }
  void OnGame() override { calls.push_back("OnGame"); }
  void OnFinish() override { calls.push_back("OnFinish"); }
  void OnRevive() override { calls.push_back("OnRevive"); }
  void OnStore() override { calls.push_back("OnStore"); }
  void OnSkin() override { calls.push_back("OnSkin"); }
  void OnWin() override { calls.push_back("OnWin"); }
  void OnMergedLayer() override { calls.push_back("OnMergedLayer"); }
};

class StateMachineTest : public app_tests::AppTest {
 protected:
  RecordingController* Make() {
    return engine::GameObject::Create("Recorder")->AddComponent<RecordingController>();
  }
};

TEST_F(StateMachineTest, EachStateReachesItsHandler) {
  const std::vector<std::pair<AppState, std::string>> routes = {
      {AppState::LOSE, "OnLose"},     {AppState::MENU, "OnMenu"},     {AppState::READY, "OnReady"},
      {AppState::GAME, "OnGame"},     {AppState::FINISH, "OnFinish"}, {AppState::REVIVE, "OnRevive"},
      {AppState::STORE, "OnStore"},   {AppState::SKIN, "OnSkin"},     {AppState::GAMEWIN, "OnWin"},
      {AppState::MERGED, "OnMergedLayer"}};
  for (const auto& [state, handler] : routes) {
    RecordingController* c = Make();
    c->ChangeState(state, 0);
    ASSERT_EQ(c->calls, std::vector<std::string>{handler}) << Quarno::Application::AppStateName(state);
    EXPECT_EQ(c->state, state);
    EXPECT_EQ(c->p, AppState::NONE);
  }
}

TEST_F(StateMachineTest, NoneGoesBackAndTheSameStateDoesNothing) {
  RecordingController* c = Make();
  c->ChangeState(AppState::NONE);  // both NONE: nothing
  EXPECT_TRUE(c->calls.empty());
  EXPECT_EQ(c->state, AppState::NONE);

  c->ChangeState(AppState::MERGED);
  c->ChangeState(AppState::MERGED);  // again: no handler, p unchanged
  EXPECT_EQ(c->calls.size(), 1u);
  EXPECT_EQ(c->p, AppState::NONE);

  c->ChangeState(AppState::STORE);
  c->ChangeState(AppState::NONE);  // back to MERGED, whose handler runs again
  EXPECT_EQ(c->state, AppState::MERGED);
  EXPECT_EQ(c->p, AppState::STORE);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnMergedLayer", "OnStore", "OnMergedLayer"}));
}

TEST_F(StateMachineTest, AValueOutsideTheEnumIsStoredButReachesNoHandler) {
  RecordingController* c = Make();
  c->ChangeState(static_cast<AppState>(42));
  EXPECT_TRUE(c->calls.empty());
  EXPECT_EQ(static_cast<int>(c->state), 42);
}

TEST_F(StateMachineTest, RunStatesWithoutTheRunSceneAreLoggedNotCrashed) {
  testing_support::LogCapture log;
  Controller& app = App();
  app.ChangeState(AppState::GAME);
  EXPECT_EQ(app.state, AppState::GAME);
  EXPECT_TRUE(log.Contains("GAME needs the run scene"));
}

using StartupTest = app_tests::AppTest;

TEST_F(StartupTest, FirstUseMakesThePersistentObjectAndStartsEveryService) {
  EXPECT_EQ(Controller::Instance(), nullptr);
  Controller& app = App();
  EXPECT_EQ(&Controller::Get(), &app);
  engine::GameObject* object = app.gameObject();
  EXPECT_EQ(object->name, "MainController");
  EXPECT_NE(object->GetComponent<Quarno::Services::NotificationManager>(), nullptr);
  EXPECT_NE(object->GetComponent<Quarno::Services::AdsAdapter>(), nullptr);
  ASSERT_NE(app.adsManager.Get(), nullptr);
  EXPECT_EQ(app.adsManager->ads.Get(), object->GetComponent<Quarno::Services::AdsAdapter>());
  EXPECT_TRUE(app.adsManager->inited);
  EXPECT_EQ(app.adsManager->counter, app.counter.get());

  ASSERT_NE(app.counter, nullptr);
  EXPECT_EQ(app.counter->LevelDistanceFactor(), Quarno::Counter::defaultLevelDistanceFactor);
  ASSERT_NE(app.dao, nullptr);
  EXPECT_TRUE(app.dao->loaded);
  EXPECT_EQ(Quarno::GameFlags::dao, app.dao.get());
  ASSERT_NE(app.taskBiz, nullptr);
  EXPECT_NE(app.taskBiz->mission, nullptr);
  EXPECT_NE(app.gachaBiz, nullptr);
  EXPECT_FALSE(Quarno::GameConfig::GetInstance()->ballList.empty());
  EXPECT_EQ(&Quarno::AppContext::Get(), static_cast<Quarno::AppContext*>(&app));
  EXPECT_TRUE(app.states.create);
  EXPECT_EQ(app.state, AppState::NONE);
}

TEST_F(StartupTest, TheRankPrizesVipAtStartUpReachesTheAdsBeforeTheBoardLoads) {
  // The counter's start-up grants VIP while the rank prize's time runs: the ads are attached by then.
  Quarno::Storage::SetInt("qn.rank.rankVipExpiredTime", Quarno::Times::Now() + 3600);
  Quarno::Storage::Save();
  Controller& app = App();
  EXPECT_TRUE(app.counter->values.vip);
  EXPECT_GE(app.counter->values.vipLv, 2);
}

TEST_F(StartupTest, TheControllerSurvivesASceneLoad) {
  Controller& app = App();
  engine::Ref<Controller> ref(&app);
  engine::SceneManager::LoadSceneNow("scenes/First");
  Step(2);
  EXPECT_NE(ref.Get(), nullptr);
  EXPECT_EQ(Controller::Instance(), &app);
}

class RulesTest : public app_tests::AppTest {
 protected:
  Quarno::GameDataModel& Board() { return App().dao->dataModel; }
};

TEST_F(RulesTest, BoardBallLevelTable) {
  const std::vector<std::pair<int, int>> table = {{1, 2}, {2, 1}, {3, 1}, {29, 27}, {30, 1}, {50, 1}};
  for (auto [board, ball] : table) {
    Board().level = board;
    EXPECT_EQ(App().GetNewGameAddBallLv(), ball) << "board level " << board;
  }
}

TEST_F(RulesTest, ABoardBallNeedsLevelFiveANoticeTimePassedAndAnEmptyOpenPlace) {
  Controller& app = App();
  Board().playerLevel = 1;  // 4 open places
  Board().plantLvs.fill(0);
  Board().mergedCount = 0;
  Board().nextMergedUiNotify = 0;

  app.counter->values.level = 4;
  EXPECT_FALSE(app.HasNewGameAddBall());
  app.counter->values.level = 5;
  EXPECT_TRUE(app.HasNewGameAddBall());

  Board().nextMergedUiNotify = static_cast<float>(Quarno::Times::Now() + 1000);  // float seconds: 128 s steps
  EXPECT_FALSE(app.HasNewGameAddBall());
  Board().nextMergedUiNotify = 0;

  // Every open place taken, on a board that never merged: no ball (it would have no place).
  for (int i = 0; i < 4; ++i) Board().plantLvs[i] = 3;
  EXPECT_FALSE(app.HasNewGameAddBall());
  Board().mergedCount = 7;
  EXPECT_FALSE(app.HasNewGameAddBall());
  Board().plantLvs[2] = 0;
  EXPECT_TRUE(app.HasNewGameAddBall());
}

TEST_F(RulesTest, AddingTheBoardBallFillsTheFirstEmptyOpenPlaceAndIsSavedSoon) {
  Controller& app = App();
  Board().playerLevel = 1;
  Board().plantLvs.fill(0);
  Board().plantLvs[0] = 5;
  Board().plantLvs[2] = 100;

  app.AddNewGameAddBall(50);  // outside 0..49
  EXPECT_EQ(Board().plantLvs[1], 0);
  EXPECT_FALSE(Quarno::Application::Saves::BoardPending());

  app.AddNewGameAddBall(7);
  EXPECT_EQ(Board().plantLvs[1], 7);
  EXPECT_TRUE(Quarno::Application::Saves::BoardPending());
  app.AddNewGameAddBall(8);
  EXPECT_EQ(Board().plantLvs[3], 8);
  app.AddNewGameAddBall(9);  // full: nothing changes
  EXPECT_EQ(Board().plantLvs[4], 0);
  EXPECT_EQ(Board().plantLvs[0], 5);
  EXPECT_EQ(Board().plantLvs[2], 100);

  Step(1);
  Quarno::GameDataDao reread;
  reread.Load();
  EXPECT_EQ(reread.dataModel.plantLvs[1], 7);
  EXPECT_EQ(reread.dataModel.plantLvs[3], 8);
}

TEST_F(RulesTest, ANewPlayerIsSettledForGoodAndAnOldOneGetsTheGift) {
  Controller& app = App();
  app.counter->values.level = 1;
  app.counter->values.currency = 0;
  EXPECT_FALSE(app.IsOldPlayer());
  EXPECT_TRUE(Quarno::Storage::GetBool(Controller::kOldPlayerKey));
  app.counter->values.level = 9;
  EXPECT_FALSE(app.IsOldPlayer());  // settled

  Quarno::Storage::Clear();
  app.counter->values.level = 3;
  app.counter->values.currency = 20;
  EXPECT_TRUE(app.IsOldPlayer());
  EXPECT_EQ(app.GetOldPlayerMoney(), 20 + 300 + 1000);
  app.DealOldPlayer();
  EXPECT_FALSE(app.IsOldPlayer());
}

TEST_F(RulesTest, TheMonthlyVipGrantPaysOncePerTwentyEightDays) {
  Controller& app = App();
  int start = app.dao->dataModel.diamond;
  app.OnBuyVipMonth();
  EXPECT_EQ(app.dao->dataModel.diamond, std::min(start + 2000, 9999));
  EXPECT_FLOAT_EQ(app.dao->dataModel.boosterSpeed, 1.5f);
  EXPECT_TRUE(app.counter->values.vip);
  EXPECT_GE(app.counter->values.vipLv, 2);
  app.OnBuyVipMonth();  // same day
  EXPECT_EQ(app.dao->dataModel.diamond, std::min(start + 2000, 9999));

  engine::Clock::Shift(27 * 86400);
  app.OnBuyVipMonth();
  EXPECT_EQ(app.dao->dataModel.diamond, std::min(start + 2000, 9999));
  engine::Clock::Shift(86400);
  app.OnBuyVipMonth();
  EXPECT_EQ(app.dao->dataModel.diamond, std::min(start + 4000, 9999));

  Quarno::GameDataDao reread;  // saved at once
  reread.Load();
  EXPECT_EQ(reread.dataModel.diamond, app.dao->dataModel.diamond);
}

}  // namespace
