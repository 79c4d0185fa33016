// Shared set-up of the board screen tests: a headless engine at a fixed local time with the "Menu" scene
// loaded and on MERGED, and helpers that tap UI objects through scripted pointer input.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/ui/ui_layout.h"
#include "framework/button.h"
#include "framework/screen.h"
#include "tests/support/game_scene_test.h"

namespace board_screens_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class BoardScreensTest : public testing_support::GameSceneTest {
 protected:
  // Scripted outcomes of the next rewarded videos and interstitials, in order.
  void Ads(std::vector<engine::AdShowOutcome> shows) {
    sdk.shows = std::move(shows);
    engine::AdMediation::Get().Configure(sdk);
  }
  // Starts the application, lets `prepare` change the fresh record, then loads "Menu" and lets it reach MERGED.
  template <class F>
  void LoadBoard(F prepare) {
    Quarno::Application::Controller& app = Quarno::Application::Controller::Get();
    prepare(app.dao->dataModel);
    engine::AdMediation::Get().Configure(sdk);
    const std::string error = engine::SceneManager::LoadSceneNow("Menu");
    // A scene that does not load stops the test here (an exception ends the test body, not just this helper).
    if (!error.empty()) throw std::runtime_error(error);
    Step(30);  // MERGED 0.1 s after the start; the first rewarded video loaded
    if (!Board()) throw std::runtime_error("the board did not start");
    CloseBoardPopups();  // the first show's own popups (check-in, offline income) are not under test here
  }
  // Closes every board popup on show, as the player would, and lets them go.
  void CloseBoardPopups() {
    engine::GameObject* popups = Object("Canvas/Popups");
    if (!popups) return;
    for (engine::Transform* child : popups->transform()->children())
      if (auto* popup = child->gameObject()->GetComponent<Quarno::Popups::Popup>(); popup && popup->IsShown())
        popup->Hide();
    Step(40);
  }
  void LoadBoard() {
    LoadBoard([](Quarno::GameDataModel&) {});
  }

  Quarno::Board::ParkingManager* Board() { return Quarno::Board::ParkingManager::Instance(); }
  Quarno::GameDataModel& Record() { return App().dao->dataModel; }
  Quarno::Application::MergedController* Scene() { return Quarno::Application::MergedController::Current(); }

  // The object at "Top/Child/..." whether active or not (the top object must be active).
  static engine::GameObject* Object(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* top = engine::GameObject::Find(path.substr(0, slash));
    if (!top || slash == std::string::npos) return top;
    engine::Transform* t = top->transform()->Find(std::string_view(path).substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  T* Find(const std::string& path) {
    engine::GameObject* go = Object(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = Object(path);
    return go && go->activeInHierarchy();
  }

  // The screen pixel at the centre of a UI object.
  engine::Vector2 Centre(engine::GameObject* go) { return engine::UiLayout::ScreenRect(go).center(); }
  // A scripted tap at the centre of the object at `path`, then a few frames.
  void Tap(const std::string& path, int frames = 4) {
    engine::GameObject* go = Object(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    if (engine::UiLayout::ScreenRect(go).width <= 0) Step(1);  // shown this frame: laid out on the next
    ASSERT_GT(engine::UiLayout::ScreenRect(go).width, 0) << path << " is not laid out";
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
