// Shared set-up of the board tests: a blank headless engine at a fixed local time with the "Menu" scene loaded
// and started, plus helpers that drive the board through scripted pointer input.
#pragma once

#include <stdexcept>
#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/board_util.h"
#include "board/gift_box.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/game_config.h"
#include "framework/pool.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/engine_fixture.h"

namespace board_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

// Collects warnings and errors while alive.
class ProblemLog {
 public:
  ProblemLog() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
      if (level != engine::LogLevel::INFO) lines.emplace_back(m);
    });
  }
  ~ProblemLog() { engine::Log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

class BoardTest : public testing_support::EngineTest {
 protected:
  using ParkingManager = Quarno::Board::ParkingManager;
  using ParkingPlace = Quarno::Board::ParkingPlace;
  using Plane = Quarno::Board::Plane;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNoon);
  }

  // Starts the application, lets `prepare` change the fresh record, then loads "Menu" and runs its start.
  template <class F>
  void LoadBoard(F prepare, int frames = 12) {
    Quarno::Application::Controller& app = Quarno::Application::Controller::Get();
    prepare(app.dao->dataModel);
    const std::string error = engine::SceneManager::LoadSceneNow("Menu");
    if (!error.empty()) throw std::runtime_error(error);  // ends the test as a failure, not a crash
    Step(frames);
    if (!Board() || !Board()->started) throw std::runtime_error("the board did not start");
  }
  void LoadBoard() {
    LoadBoard([](Quarno::GameDataModel&) {});
  }

  ParkingManager* Board() { return ParkingManager::Instance(); }
  Quarno::GameDataModel& Record() { return Quarno::Application::Controller::Get().dao->dataModel; }
  ParkingPlace* Place(int i) { return Board()->places[i].Get(); }
  Plane* BallOn(int i) { return Place(i)->plane.Get(); }
  int LevelOn(int i) { return BallOn(i) ? BallOn(i)->Level() : 0; }
  Quarno::Application::MergedController* Scene() { return Quarno::Application::MergedController::Current(); }
  int LastToast() { return Scene()->lastNotification; }

  // The screen pixel of a board position.
  engine::Vector2 ScreenOf(engine::Vector3 board) {
    engine::Matrix4 m;
    engine::GameObject* parent = Board()->nodeParent->gameObject();
    if (!engine::UiLayout::LocalToScreen(parent, m)) return {board.x + 540, board.y + 960};
    const engine::Vector4 p = m * engine::Vector4(board.x, board.y, 0, 1);
    return {p.x, p.y};
  }
  engine::Vector2 ScreenOfPlace(int i) { return ScreenOf(Place(i)->BoardPosition()); }

  // A scripted drag from one board position to another, then frames for the drop to settle.
  void DragBoard(engine::Vector3 from, engine::Vector3 to, int settle = 30) {
    const int f = engine::Time::frameCount() + 1;
    engine::ScriptedInput::Drag(f, ScreenOf(from), ScreenOf(to), 6);
    Step(8 + settle);
  }
  void DragPlace(int from, int to, int settle = 30) {
    DragBoard(Place(from)->BoardPosition(), Place(to)->BoardPosition(), settle);
  }
  void TapBoard(engine::Vector3 at) {
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, ScreenOf(at));
    Step(4);
  }
};

}  // namespace board_tests
