// The "Application" scene played headless: the state machine's road through a run, the pause, and the way
// to the board and back.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "app/con_notifications.h"
#include "app/environment.h"
#include "app/merged_controller.h"
#include "app/run/elements.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "services/ads_manager.h"
#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "framework/storage.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/ui_layout.h"
#include "framework/screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/game_scene_test.h"
#include "ui/popups/recipe_popup.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::AppStateName;
using Quarno::Application::Controller;
using Quarno::Application::SlopeController;

class RunSceneTest : public testing_support::GameSceneTest {
 protected:
  void LoadRun() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);  // the scene controller asks for MENU 0.1 s after the start
  }
  SlopeController* Run() { return App().slopeController.Get(); }
  // Steps until the state is `want` (at most `frames` frames).
  bool StepUntil(AppState want, int frames = 240) {
    for (int i = 0; i < frames && App().state != want; ++i) Step(1);
    return App().state == want;
  }
};

TEST_F(RunSceneTest, TheSceneRegistersItsControllerAndEntersMenu) {
  LoadRun();
  Controller& app = App();
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(app.mergedController.Get(), nullptr);
  EXPECT_EQ(Run()->counter, app.counter.get());
  EXPECT_EQ(Run()->adsManager, app.adsManager.Get());
  EXPECT_EQ(app.state, AppState::MENU);
  EXPECT_EQ(app.p, AppState::NONE);
  ASSERT_NE(Run()->environment.Get(), nullptr);
  ASSERT_NE(Run()->controllers.notifications.Get(), nullptr);
  EXPECT_NE(Run()->controllers.notifications->score.Get(), nullptr);
  engine::AudioSource* music = Run()->environment->audio.menu.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_NE(music->clip(), nullptr);  // "bgm/bj0" for level 1
}

TEST_F(RunSceneTest, ARunGoesFromMenuThroughLoseReviveAndWinToFinishAndBack) {
  LoadRun();
  Controller& app = App();
  Quarno::Counter& counter = *app.counter;
  ASSERT_EQ(app.state, AppState::MENU);
  int level = counter.values.level;

  app.ChangeState(AppState::GAME);  // the menu's start button
  ASSERT_EQ(app.state, AppState::GAME);
  Step(30);
  ASSERT_EQ(app.state, AppState::GAME) << "the run ended by itself";
  EXPECT_GE(counter.values.score.current, 30);  // a point per GAME frame

  // A loss after 200 points offers the revive.
  counter.values.score.current = std::max(counter.values.score.current, 250);
  app.ChangeState(AppState::LOSE);
  ASSERT_TRUE(StepUntil(AppState::REVIVE, 60)) << AppStateName(app.state);
  EXPECT_EQ(app.p, AppState::LOSE);

  // The revive screen's continue: the track is reset and the run goes on, counting the revive.
  Run()->environment->Reset();
  app.ChangeState(AppState::GAME);
  ASSERT_EQ(app.state, AppState::GAME);
  EXPECT_EQ(counter.reviveCount, 1);
  Step(20);
  ASSERT_EQ(app.state, AppState::GAME);

  // A win below level 5: no board ball; FINISH follows (through the gacha or mission popup when one shows).
  app.ChangeState(AppState::GAMEWIN);
  EXPECT_EQ(counter.values.level, level + 1);
  for (int i = 0; i < 240 && app.state != AppState::FINISH; ++i) {
    Step(1);
    if (app.state == AppState::GAMEWIN && i > 60) app.ChangeState(AppState::FINISH);  // a popup's close
  }
  ASSERT_EQ(app.state, AppState::FINISH);
  Step(120);

  // The finish screen's menu action.
  app.state = AppState::FINISH;
  app.ChangeState(AppState::MENU);
  EXPECT_EQ(app.state, AppState::MENU);
  EXPECT_EQ(app.p, AppState::FINISH);
  Step(5);
  EXPECT_EQ(Quarno::Storage::GetInt("values.level"), level + 1);
}

TEST_F(RunSceneTest, ALossAtScore199GoesStraightToFinish) {
  LoadRun();
  Controller& app = App();
  app.ChangeState(AppState::GAME);
  Step(5);
  app.counter->values.score.current = 199;
  app.ChangeState(AppState::LOSE);
  ASSERT_TRUE(StepUntil(AppState::FINISH, 60)) << AppStateName(app.state);
  EXPECT_EQ(app.p, AppState::LOSE);
}

TEST_F(RunSceneTest, PausingTheAppInGameFreezesTheRunUntilResume) {
  LoadRun();
  Controller& app = App();
  engine::Application::Get().NotifyFocusLost();  // in MENU: the run does not pause
  engine::Application::Get().NotifyFocusGained();
  EXPECT_FALSE(Run()->IsPause());

  app.ChangeState(AppState::GAME);
  Step(10);
  engine::Application::Get().NotifyFocusLost();
  EXPECT_TRUE(Run()->IsPause());
  engine::Application::Get().NotifyFocusGained();  // the return notice does not pause twice or resume
  EXPECT_TRUE(Run()->IsPause());
  int score = app.counter->values.score.current;
  Step(30);
  EXPECT_EQ(app.counter->values.score.current, score);
  EXPECT_EQ(app.state, AppState::GAME);

  Run()->Resume();  // the pause popup's resume
  Step(10);
  EXPECT_FALSE(Run()->IsPause());
  EXPECT_GT(app.counter->values.score.current, score);
}

TEST_F(RunSceneTest, GameWhilePausedDoesNothing) {
  LoadRun();
  Controller& app = App();
  Run()->Pause();
  app.ChangeState(AppState::GAME);
  Step(10);
  EXPECT_EQ(app.counter->values.score.current, 0);
}

TEST_F(RunSceneTest, TheTwoScenesLoadEachOther) {
  LoadRun();
  Controller& app = App();
  app.PerloadScene("Menu");  // the run's new-ball and rank buttons
  ASSERT_TRUE(StepUntil(AppState::MERGED, 120)) << AppStateName(app.state);
  EXPECT_NE(app.mergedController.Get(), nullptr);
  EXPECT_EQ(app.slopeController.Get(), nullptr);
  EXPECT_EQ(app.counter->values.themeIndex, 0);

  app.LoadScene("Application");  // the board's play button
  ASSERT_TRUE(StepUntil(AppState::MENU, 120)) << AppStateName(app.state);
  EXPECT_EQ(app.p, AppState::MERGED);
  EXPECT_NE(app.slopeController.Get(), nullptr);
  EXPECT_EQ(app.mergedController.Get(), nullptr);
}

TEST_F(RunSceneTest, TheStoreAskedForInTheRunOpensOnTheBoard) {
  // The finish screen's store button: no board controller is loaded, so the board scene is loaded first and
  // the store opens over it; going back from the store lands on the board.
  LoadRun();
  Controller& app = App();
  app.state = AppState::FINISH;
  app.ChangeState(AppState::STORE);
  EXPECT_EQ(app.state, AppState::STORE);
  for (int i = 0; i < 180 && !(app.mergedController && app.p == AppState::MERGED); ++i) Step(1);
  ASSERT_NE(app.mergedController.Get(), nullptr);
  EXPECT_EQ(app.state, AppState::STORE);
  EXPECT_EQ(app.p, AppState::MERGED);
  app.ChangeState(AppState::NONE);
  EXPECT_EQ(app.state, AppState::MERGED);
}

TEST_F(RunSceneTest, AWinWithABoardBallDueGoesToTheBoardWithTheBallSaved) {
  Quarno::Storage::SetInt("values.level", 4);  // the win raises it to 5
  Quarno::Storage::Save();
  LoadRun();
  Controller& app = App();
  Quarno::GameDataModel& board = app.dao->dataModel;
  board.playerLevel = 1;
  board.level = 9;  // the ball given is level 7
  board.plantLvs.fill(0);
  board.plantLvs[0] = 3;
  board.nextMergedUiNotify = 0;

  app.ChangeState(AppState::GAME);
  Step(10);
  app.ChangeState(AppState::GAMEWIN);
  bool finished = false;
  bool revealed = false;
  for (int i = 0; i < 240 && !app.mergedController; ++i) {
    Step(1);
    finished = finished || app.state == AppState::FINISH;
    // The new ball's reveal waits for the player, who closes it after a second.
    auto* reveal = Run() ? dynamic_cast<Quarno::Popups::RecipePopup*>(Run()->popups.unlock.index.Get()) : nullptr;
    if (reveal && reveal->IsShown()) {
      revealed = true;
      if (i % 60 == 59) reveal->OnClose();
    }
  }
  EXPECT_FALSE(finished);
  EXPECT_TRUE(revealed);
  ASSERT_NE(app.mergedController.Get(), nullptr);
  Quarno::GameDataDao reread;  // on disk, whatever happens next
  reread.Load();
  EXPECT_EQ(reread.dataModel.plantLvs[1], 7);
}

TEST_F(RunSceneTest, RevivesReuseTheTrackPiecesInsteadOfPilingThemUp) {
  LoadRun();
  Controller& app = App();
  auto* pools = Run()->elements.Get();
  ASSERT_NE(pools, nullptr);
  app.ChangeState(AppState::GAME);
  Step(60);
  std::vector<int> copies;
  for (int revive = 0; revive < 3 && app.state == AppState::GAME; ++revive) {  // three revives in a run
    app.counter->values.score.current = 500;
    app.ChangeState(AppState::LOSE);
    ASSERT_TRUE(StepUntil(AppState::REVIVE, 60)) << AppStateName(app.state);
    Run()->environment->Reset();  // the revive screen's continue
    app.ChangeState(AppState::GAME);
    Step(60);
    copies.push_back(pools->Capacity());
  }
  ASSERT_EQ(copies.size(), 3u);
  // A new track may need a few more pieces of some kind, never a second set.
  EXPECT_LE(copies[2], copies[0] + copies[0] / 10)
      << "pieces after each reset: " << copies[0] << ", " << copies[1] << ", " << copies[2];

  // A fourth loss in the same run is not offered a revive.
  app.counter->values.score.current = 500;
  app.ChangeState(AppState::LOSE);
  ASSERT_TRUE(StepUntil(AppState::FINISH, 60)) << AppStateName(app.state);
}

TEST_F(RunSceneTest, ResetsColourTheSkyAndFogByTheme) {
  LoadRun();
  Quarno::Application::Environment* env = Run()->environment.Get();
  engine::Camera* camera = Run()->cameraMain.Get();
  ASSERT_NE(camera, nullptr);
  ASSERT_GE(env->themeColors.size(), 4u);
  ASSERT_GE(env->colors.size(), 2u);
  for (int theme = 0; theme < 4; ++theme) {
    App().counter->values.themeIndex = theme;
    env->Reset();
    EXPECT_EQ(camera->backgroundColor, env->themeColors[theme]) << "theme " << theme;
    EXPECT_EQ(engine::RenderSettings::fogColor, env->themeColors[theme]);
  }
  App().counter->values.themeIndex = 4;  // its own colours, never the same twice in a row
  engine::Color last = camera->backgroundColor;
  for (int i = 0; i < 20; ++i) {
    env->Reset();
    EXPECT_NE(camera->backgroundColor, last);
    last = camera->backgroundColor;
    EXPECT_EQ(env->colors[env->colorIndex], last);
  }
}

}  // namespace
