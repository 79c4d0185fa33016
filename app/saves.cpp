#include "app/saves.h"

#include "data/game_data_dao.h"
#include "engine/app/module.h"
#include "engine/app/time.h"
#include "framework/storage.h"

namespace Quarno::Application {

namespace {

struct Store {
  bool pending = false;  // a save-soon request waits
  bool later = false;    // a save-later request waits
  double lastWrite = -1e9;
  int writes = 0;
};

struct State {
  GameDataDao* dao = nullptr;
  Store board;
  Store prefs;
};

State& S() {
  static State state;
  return state;
}

void WriteBoard(double now) {
  State& s = S();
  s.board.pending = false;
  s.board.later = false;
  s.board.lastWrite = now;
  if (!s.dao) return;
  s.dao->Save();
  ++s.board.writes;
}

void WritePrefs(double now) {
  State& s = S();
  s.prefs.pending = false;
  s.prefs.lastWrite = now;
  Storage::Save();
  ++s.prefs.writes;
}

class SavesModule : public engine::EngineModule {
 public:
  const char* Name() const override { return "saves"; }
  // After the other end-of-frame steps, before the preference store's own quit flush.
  int Order() const override { return -10; }
  void OnEndOfFrame() override { Saves::EndOfFrame(engine::Time::unscaledTime()); }
  void OnQuit() override { Saves::FlushNow(); }
  void OnReset() override { Saves::Reset(); }
};

SavesModule savesModule;
const bool registered = (engine::Modules::Register(&savesModule), true);

}  // namespace

void Saves::BoardSoon() {
  if (S().dao) S().board.pending = true;
}

void Saves::BoardLater() {
  if (S().dao) S().board.later = true;
}

void Saves::PrefsSoon() { S().prefs.pending = true; }

void Saves::FlushNow() {
  double now = engine::Time::unscaledTime();
  if (S().board.pending || S().board.later) WriteBoard(now);
  if (S().prefs.pending) WritePrefs(now);
}

void Saves::EndOfFrame(double now) {
  State& s = S();
  const double sinceBoard = now - s.board.lastWrite;
  if ((s.board.pending && sinceBoard >= kMinInterval) || (s.board.later && sinceBoard >= kLaterInterval))
    WriteBoard(now);
  if (s.prefs.pending && now - s.prefs.lastWrite >= kMinInterval) WritePrefs(now);
}

void Saves::SetBoard(GameDataDao* dao) {
  S().dao = dao;
  if (!dao) S().board.pending = S().board.later = false;
}

bool Saves::BoardPending() { return S().board.pending || S().board.later; }
bool Saves::PrefsPending() { return S().prefs.pending; }
int Saves::BoardWrites() { return S().board.writes; }
int Saves::PrefsWrites() { return S().prefs.writes; }

void Saves::Reset() { S() = State{}; }

}  // namespace Quarno::Application
