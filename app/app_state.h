// The application states. The run's states go to the run scene's controller, the board's to the board's.
#pragma once

namespace Quarno::Application {

enum class AppState {
  NONE = 0,
  LOSE = 1,
  MENU = 2,
  READY = 3,
  GAME = 4,
  FINISH = 5,
  REVIVE = 6,
  STORE = 7,
  SKIN = 8,
  GAMEWIN = 9,
  MERGED = 10,
};

// The member name ("GAME"), or "?" outside the enum.
const char* AppStateName(AppState state);

}  // namespace Quarno::Application
