// Shared set-up of the board screen tests: a headless engine at a fixed local time with the "Menu" scene
// loaded and on MERGED, and helpers that tap UI objects through scripted pointer input.
#pragma once

#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_layout.h"
#include "framework/button.h"
#include "tests/support/engine_fixture.h"

namespace board_screens_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class BoardScreensTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNoon);
  }

  // Starts the application, lets `prepare` change the fresh record, then loads "Menu" and lets it reach MERGED.
  template <class F>
  void LoadBoard(F prepare) {
    Quarno::Application::Controller& app = Quarno::Application::Controller::Get();
    prepare(app.dao->dataModel);
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Menu"), "");
    Step(12);
    ASSERT_NE(Board(), nullptr);
  }
  void LoadBoard() {
    LoadBoard([](Quarno::GameDataModel&) {});
  }

  Quarno::Application::Controller& App() { return Quarno::Application::Controller::Get(); }
  Quarno::Board::ParkingManager* Board() { return Quarno::Board::ParkingManager::Instance(); }
  Quarno::GameDataModel& Record() { return App().dao->dataModel; }
  Quarno::Application::MergedController* Scene() { return Quarno::Application::MergedController::Current(); }

  template <class T>
  T* Find(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }

  // The screen pixel at the centre of a UI object.
  engine::Vector2 Centre(engine::GameObject* go) {
    engine::Matrix4 m;
    if (!go || !engine::UiLayout::LocalToScreen(go, m)) return {-1, -1};
    const engine::Rect r = go->rectTransform()->rect();
    const engine::Vector4 p = m * engine::Vector4(r.x + r.width / 2, r.y + r.height / 2, 0, 1);
    return {p.x, p.y};
  }
  // A scripted tap at the centre of the object at `path`, then a few frames.
  void Tap(const std::string& path, int frames = 4) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, Centre(go));
    Step(frames);
  }
  // Frames for `seconds` of game time at the fixed step the tests run.
  void Seconds(float seconds) {
    const float dt = engine::Time::fixedDeltaTime() > 0 ? engine::Time::fixedDeltaTime() : 1.0f / 60;
    Step(static_cast<int>(seconds / dt) + 1);
  }
};

}  // namespace board_screens_tests
