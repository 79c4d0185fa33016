// The run popups' tests: the "Application" scene loaded headless at a fixed local time, with the ad stand-in's
// outcomes scripted per test.
#pragma once

#include <vector>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/time/clock.h"
#include "tests/support/engine_fixture.h"

namespace popup_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class RunPopupsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNoon);
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    ads.initDelay = 0;
    ads.loadLatency = 0;
    ads.showSeconds = 0.5;
    engine::AdMediation::Get().Configure(ads);
  }
  // Each later rewarded video ends this way, in order.
  void ScriptVideos(std::vector<engine::AdShowOutcome> outcomes) {
    ads.shows = std::move(outcomes);
    engine::AdMediation::Get().Configure(ads);
  }
  void LoadRun() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);
  }
  Quarno::Application::Controller& App() { return Quarno::Application::Controller::Get(); }
  Quarno::Application::SlopeController* Run() { return App().slopeController.Get(); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

  engine::AdMediationSettings ads;
};

}  // namespace popup_tests
