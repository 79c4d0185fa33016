// The "Application" scene played headless for the run screens: a fixed local clock, a 1/60 s frame, a phone
// screen, the ad stand-in answering at once with scripted outcomes, and taps on the screens' real buttons.
#pragma once

#include <string>
#include <vector>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/ui/ui_layout.h"
#include "framework/button.h"
#include "tests/support/game_scene_test.h"

namespace run_screens_tests {

using Quarno::Application::AppState;
using Quarno::Application::Controller;
using Quarno::Application::SlopeController;

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class RunScreensTest : public testing_support::GameSceneTest {
 protected:
  // Scripted outcomes of the next rewarded videos and interstitials, in order.
  void Ads(std::vector<engine::AdShowOutcome> shows) { sdk.shows = std::move(shows); }
  void LoadRun() {
    engine::AdMediation::Get().Configure(sdk);
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);  // MENU is asked for 0.1 s after the start
  }
  SlopeController* Run() { return App().slopeController.Get(); }
  static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
  template <class T>
  static T* Get(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // A tap at the centre of the object's rectangle, played on the next frame.
  void Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    const engine::Rect r = engine::UiLayout::ScreenRect(go);
    ASSERT_GT(r.width, 0) << path << " is not laid out";
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, r.center());
    WatchFrames(2);
  }
  // Two taps on consecutive frames.
  void DoubleTap(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    const engine::Rect r = engine::UiLayout::ScreenRect(go);
    const int f = engine::Time::frameCount();
    engine::ScriptedInput::Tap(f + 1, r.center());
    engine::ScriptedInput::Tap(f + 3, r.center());
    WatchFrames(5);
  }
  bool StepUntil(AppState want, int frames = 300) {
    for (int i = 0; i < frames && App().state != want; ++i) Step(1);
    return App().state == want;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  bool Interactable(const std::string& path) {
    auto* b = Get<Quarno::Entities::Button>(path);
    return b && b->states.create && b->IsInteractable();
  }
  // Plays frames, counting the rewarded videos that start showing.
  void Watch(float seconds) { WatchFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void WatchFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      const engine::ShownAd* before = engine::AdMediation::Get().shown();
      const double started = before ? before->startedAt : -1.0;
      Step(1);
      const engine::ShownAd* now = engine::AdMediation::Get().shown();
      if (now && now->format == engine::AdFormat::REWARDED && now->startedAt != started) ++rewardedShown;
    }
  }
  // Paid rewarded videos reported for a placement name ("revive").
  static int Paid(const std::string& report) {
    int n = 0;
    for (const auto& e : engine::AnalyticsSink::Second().Events("video"))
      if (e.Parameter(report) == "1") ++n;
    return n;
  }
  // The menu's start button, then a few frames of the run.
  void StartRun() {
    Tap("Canvas/Screens/Menu/Start");
    ASSERT_TRUE(StepUntil(AppState::GAME, 60));
    Step(5);
  }
  // From MENU into a lost run with `score` points.
  void LoseRun(int score) {
    StartRun();
    App().counter->values.score.current = score;
    App().ChangeState(AppState::LOSE);
  }
  int rewardedShown = 0;
};

}  // namespace run_screens_tests
