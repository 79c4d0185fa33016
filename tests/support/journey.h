// Journey: test support that plays the whole game headless the way a player does: taps and drags on UI
// objects named by their path, waits for states and screens, and reads what the currency bar shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "engine/core/types.h"

namespace engine {
class GameObject;
}

namespace testing_support {

class Journey {
 public:
  // The object at "Top/Child/..." whether active or not (the top object must be active); null if none.
  static engine::GameObject* Object(const std::string& path);
  // Active in the hierarchy and laid out with a size on screen: something a player can see.
  static bool Visible(const std::string& path);

  // The path of the first visible object under `root` (depth first) whose name is one of `names`, in the
  // order of `names`; "" when none.
  static std::string FindVisible(const std::string& root, const std::vector<std::string>& names);
  // The names of the popups shown under "Canvas/Popups".
  static std::vector<std::string> ShownPopups();
  // Closes every shown popup the way a player would: a tap on its close, OK or continue button. Returns the
  // names of the popups closed; a popup with no such button is left and named in `stuck` when given.
  static std::vector<std::string> DismissPopups(std::string* stuck = nullptr);

  // Frames of the fixed 60 Hz step.
  static void Frames(int frames);
  static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until `done` holds, at most `frames` frames; returns whether it held.
  static bool Until(const std::function<bool()>& done, int frames);
  static bool UntilState(Quarno::Application::AppState state, int frames = 600);
  static bool UntilVisible(const std::string& path, int frames = 600);

  // A tap at the centre of the object at `path`. Returns "" when the finger reached it, or what went wrong
  // (missing, hidden, not laid out, covered by another object).
  static std::string Tap(const std::string& path, int settleFrames = 4);
  // The same for an object in hand (names along a path need not be unique among siblings).
  static std::string Tap(engine::GameObject* go, int settleFrames = 4);
  // A drag between two screen points over `frames` frames, then `settleFrames` frames.
  static void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 6, int settleFrames = 30);

  // What the currency bar under `bar` (a DisplayCurrency object's path) shows for `child` ("Gold",
  // "Diamond"): its text, and the amount it reads as (shortened amounts read to their shown digits); -1 when
  // unreadable.
  static std::string BarText(const std::string& bar, const std::string& child);
  static double Shown(const std::string& bar, const std::string& child);

  static Quarno::Application::AppState State();
};

}  // namespace testing_support
