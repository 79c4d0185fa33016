// "Save soon": coalesced save requests for the board record (GameDataDao) and the preferences (Storage).
// Any number of requests in a frame make at most one write per store; writes happen at the end of a frame,
// no closer together than kMinInterval seconds of real time, and at once on FlushNow (pause, quit).
//
//   Saves::BoardSoon();   // after crediting diamonds, adding a ball, ...
//   Saves::PrefsSoon();   // after changing a preference key
//   Saves::BoardLater();  // after a change a kill may lose a few seconds of (passive income)
#pragma once

namespace Quarno {
class GameDataDao;
}

namespace Quarno::Application {

class Saves {
 public:
  // Real seconds between two writes of the same store.
  static constexpr float kMinInterval = 0.25f;
  // Real seconds a BoardLater request may wait after the last write of the record.
  static constexpr float kLaterInterval = 5.0f;

  // The board record is to be written soon (nothing happens while no record is installed).
  static void BoardSoon();
  // The board record is to be written within kLaterInterval of its last write (a BoardSoon, pause or quit
  // writes it earlier). For frequent small changes such as the places' income ticks.
  static void BoardLater();
  // The preferences are to be written soon.
  static void PrefsSoon();
  // Writes every pending store now.
  static void FlushNow();
  // Called by the engine at the end of every frame: writes what is pending and due.
  static void EndOfFrame(double now);

  // The record BoardSoon writes (the application controller installs its own; null: none).
  static void SetBoard(GameDataDao* dao);

  // A BoardSoon or BoardLater request is waiting.
  static bool BoardPending();
  static bool PrefsPending();
  // Writes done since start (tests and benchmarks).
  static int BoardWrites();
  static int PrefsWrites();
  // Back to nothing pending, no record, counts zero.
  static void Reset();
};

}  // namespace Quarno::Application
