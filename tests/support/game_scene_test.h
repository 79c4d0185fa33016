// A headless engine set up to play one of the game's real scenes: the local clock fixed at noon, a 1/60 s frame,
// a phone screen, and ad settings that answer at once (configured by the fixture that loads the scene).
#pragma once

#include <cstdint>

#include "app/controller.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/time/clock.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class GameSceneTest : public EngineTest {
 protected:
  // 2026-03-02 12:00 local time.
  static constexpr int64_t kNoon = 1772452800;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNoon);
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    sdk.initDelay = 0.0;
    sdk.loadLatency = 0.0;
    sdk.showSeconds = 0.5;
  }
  void TearDown() override {
    engine::RemoteConfig::Get().JoinWorker();
    EngineTest::TearDown();
  }
  Quarno::Application::Controller& App() { return Quarno::Application::Controller::Get(); }

  engine::AdMediationSettings sdk;
};

}  // namespace testing_support
