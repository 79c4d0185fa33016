// RandomPlayer: a seeded random player for the whole game, built on the journey driver. Each Act() picks one
// thing a player could do with what the screen shows (a tap on a shown button, a drag between board places,
// a stretch of the run steered by the bot or lost on purpose, popups closed, the app sent away and back) and
// plays it. A watcher sees the application state at the end of every frame and keeps the changes it saw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "engine/core/types.h"

namespace engine {
class GameObject;
}

namespace testing_support {

class SteeringBot;

class RandomPlayer {
 public:
  struct Transition {
    Quarno::Application::AppState from, to;
    int frame;
  };

  explicit RandomPlayer(uint32_t seed);
  ~RandomPlayer();

  // One random action; returns what it did ("tap Canvas/Screens/Menu/Start", "steer 240", ...).
  std::string Act();

  // Called when the player sends the app away, with the seconds it stays away; the owner moves the clock.
  std::function<void(int64_t seconds)> away;

  // The state changes seen at frame ends since the last call, in order.
  std::vector<Transition> TakeTransitions();
  // Whether the application may go from `from` to `to` (the game's roads between its states).
  static bool Legal(Quarno::Application::AppState from, Quarno::Application::AppState to);

  // Whether any button of the UI canvas can be tapped now (none while screens change, and when stuck).
  static bool AnyButtonReachable();

  // Actions taken in each scene ("Application", "Menu"), and the scene switches seen.
  int runActions = 0, boardActions = 0, sceneSwitches = 0;

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  std::string ActInRun();
  std::string ActOnBoard();
  // A tap on a shown button under `root` (null: the UI canvas).
  std::string TapSomeButton(engine::GameObject* root = nullptr);
  // Closes what popups are open; waits `frames` frames. Each returns what it did.
  std::string Dismiss();
  std::string Wait(int frames);
  // The last shown popup under the UI canvas, wherever it sits; null when none.
  static engine::GameObject* ShownPopup();
  std::string GoAway();
  std::string SwitchScene();
  engine::Vector2 ScreenOfPlace(int i) const;

  std::mt19937 rng_;
  std::unique_ptr<SteeringBot> bot_;
  void* botScene_ = nullptr;
  bool lastOnBoard_ = false;
  int sceneSince_ = 0;  // the frame the current scene was first seen
};

}  // namespace testing_support
