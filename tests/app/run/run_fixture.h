// Shared set-up of the run track tests: the run scene ("RunTrack": ball, track, steering, environment and
// scene controller without the screens) played headless at 1/60 s on a 1080 x 1920 screen.
#pragma once

#include <string>

#include "app/controller.h"
#include "app/run/character.h"
#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "app/run/plate_generator.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "framework/storage.h"
#include "tests/app/app_fixture.h"

namespace run_tests {

using Quarno::Application::AppState;
using Quarno::Application::AppStateName;
using Quarno::Application::SlopeController;

class RunTest : public app_tests::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    engine::ScriptedInput::Clear();
  }
  void TearDown() override {
    engine::ScriptedInput::Clear();
    AppTest::TearDown();
  }
  // Stores the run level (before the scene starts the application controller, which reads it).
  static void SetStoredLevel(int level) {
    Quarno::Storage::SetInt("values.level", level);
    Quarno::Storage::Save();
  }
  void LoadRun(const std::string& scene = "RunTrack") {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow(scene), "");
    Step(10);  // MENU follows 0.1 s after the start
    ASSERT_EQ(App().state, AppState::MENU);
  }
  SlopeController* Scene() { return App().slopeController.Get(); }
  Quarno::Application::Entities::Character* Ball() { return Scene()->character.Get(); }
  Quarno::Application::Entities::Control* Steering() { return Scene()->control.Get(); }
  Quarno::Application::Entities::Elements* Pools() { return Scene()->elements.Get(); }
  Quarno::Application::Entities::Generator* Driver() { return Scene()->generator.Get(); }
  Quarno::Application::Generators::Plate* Plates() { return Driver()->PlateGenerator(); }
  Quarno::Counter& Progress() { return *App().counter; }
};

}  // namespace run_tests
