// Vibration behind the player's vibration switch, kept under "states.vibration" (0 off, 1 on; off by default).
#pragma once

namespace Quarno {

class Vibration {
 public:
  enum class State { DISABLE = 0, ENABLE = 1 };
  // The strength a caller asks for.
  enum class Style { NONE = 0, LIGHT = 1, MEDIUM = 2, HEAVY = 3 };

  // The stored switch, read once on first use.
  static State state();
  // Flips the switch, stores and saves it; returns the new state. A stored value outside the enum is kept.
  static State ChangeState();
  // Passes the request to the platform while the switch is ENABLE.
  static void Vibrate(Style style);
  static bool Support() { return true; }

  // Forgets the loaded switch so the next use reads the store again (tests).
  static void ResetForTests();
};

}  // namespace Quarno
