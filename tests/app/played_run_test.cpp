// A player's run through the real buttons, with the steering bot at the finger.
#include <gtest/gtest.h>

#include <string>

#include "app/controller.h"
#include "app/run/character.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/ui_layout.h"
#include "framework/screen.h"
#include "ui/popups/gacha_pop.h"
#include "tests/app/app_fixture.h"
#include "tests/support/game_scene_test.h"
#include "tests/support/steering_bot.h"

namespace {

using Quarno::Application::AppState;
using Quarno::Application::AppStateName;
using Quarno::Application::Controller;
using Quarno::Application::SlopeController;

class RunSceneTest : public testing_support::GameSceneTest {
 protected:
  void LoadRun() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);
  }
  SlopeController* Run() { return App().slopeController.Get(); }
  bool StepUntil(AppState want, int frames = 240) {
    for (int i = 0; i < frames && App().state != want; ++i) Step(1);
    return App().state == want;
  }
};

// A player's run: the menu's button, the ball steered by drags, a fall after 200 points, the revive screen's
// video, the revived run, the win, then the finish screen's menu button.
class PlayedRunTest : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    engine::AdMediationSettings sdk;
    sdk.initDelay = 0.0;
    sdk.loadLatency = 0.0;
    sdk.showSeconds = 0.5;
    engine::AdMediation::Get().Configure(sdk);
  }
  void Tap(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    const engine::Rect r = engine::UiLayout::ScreenRect(go);
    ASSERT_GT(r.width, 0) << path << " is not laid out";
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, r.center());
    Step(2);
  }
  // Steers with the bot while in GAME, at most `frames` frames; returns the frames played.
  int Drive(testing_support::SteeringBot& bot, int frames) {
    int f = 0;
    for (; f < frames && App().state == AppState::GAME; ++f) {
      bot.Tick();
      Step(1);
    }
    bot.Release();
    Step(1);
    return f;
  }
};

TEST_F(PlayedRunTest, MenuGameLoseReviveGameWinFinishMenu) {
  LoadRun();
  Controller& app = App();
  const int level = app.counter->values.level;
  Step(30);
  Tap("Canvas/Screens/Menu/Start");
  ASSERT_TRUE(StepUntil(AppState::GAME, 120)) << AppStateName(app.state);

  testing_support::SteeringBot bot(Run());
  ASSERT_EQ(Drive(bot, 230), 230) << "the ball fell with the bot steering, score " << app.counter->values.score.current;
  EXPECT_GE(app.counter->values.score.current, 200);
  ASSERT_NE(Run()->character.Get(), nullptr);
  EXPECT_GT(Run()->character->transform()->localPosition().z, 100.0f);  // well down the track

  // Steer off the track: the ball falls and the run is lost, with the revive offered.
  const float w = engine::Input::screenWidth();
  const int f = engine::Time::frameCount();
  engine::ScriptedInput::Press(f + 1, {w * 0.5f, 900});
  engine::ScriptedInput::Move(f + 3, {w * 0.98f, 900});
  ASSERT_TRUE(StepUntil(AppState::LOSE, 600)) << AppStateName(app.state);
  engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {w * 0.98f, 900});
  ASSERT_TRUE(StepUntil(AppState::REVIVE, 120)) << AppStateName(app.state);
  Step(40);

  Tap("Canvas/Screens/Revive/Action1");  // the video is watched to its end
  ASSERT_TRUE(StepUntil(AppState::GAME, 240)) << AppStateName(app.state);
  EXPECT_EQ(app.counter->reviveCount, 1);
  ASSERT_NE(Run()->character.Get(), nullptr);
  EXPECT_LT(Run()->character->transform()->localPosition().z, 20.0f);  // on a track started over

  // The revived run goes on; the level's end is asked for as the ball does at the level's distance (driving a
  // whole level with the bot is the track tests' part).
  ASSERT_EQ(Drive(bot, 120), 120) << AppStateName(app.state);
  app.ChangeState(AppState::GAMEWIN);
  EXPECT_EQ(app.counter->values.level, level + 1);
  for (int i = 0; i < 600 && app.state != AppState::FINISH; ++i) {
    Step(1);
    auto* gacha = dynamic_cast<Quarno::Popups::GachaPop*>(Run()->popups.gachaPop.Get());
    if (gacha && gacha->IsShown() && i > 240) gacha->OnClose();  // the gacha popup's own close
  }
  ASSERT_EQ(app.state, AppState::FINISH);
  ASSERT_TRUE(Run()->screens.finish.Get());
  for (int i = 0; i < 300 && !Run()->screens.finish->IsShown(); ++i) Step(1);
  Step(90);  // its buttons have come in
  Tap("Canvas/Screens/Finish/Actions/More");  // back to the menu
  ASSERT_TRUE(StepUntil(AppState::MENU, 900)) << AppStateName(app.state);
  EXPECT_EQ(app.p, AppState::FINISH);
}

}  // namespace
