// One mission of the downhill run, numbered from 1 and generated the first time its number is needed, with
// targets that grow from mission 7 on. Stored under "missions.<index>.*".
#pragma once

#include <string>

namespace Quarno {

enum class MissionState { NONE = 0, NORMAL = 1, COMPLETE = 2 };
enum class MissionType { NONE = 0, GAMES = 1, CURRENCY = 2, SCORE = 3, JUMP = 4, BOOST = 5 };
// GAMES frames the target as a number of games; PROGRESSIVE is a plain target; ONCE is never generated.
enum class MissionBehaviour { NONE = 0, GAMES = 1, PROGRESSIVE = 2, ONCE = 3 };

// A mission's numbers. Progress = start + current.
struct MissionValues {
  int start = 0;     // banked by earlier games
  int complete = 0;  // target
  int current = 0;   // made in the running game (not stored)
  int games = 0;     // games the text names (behaviour GAMES)
  int plays = 0;
  int attempts = 0;
  int currency = 0;  // reward in diamonds
};

// A run mission.
class Mission {
 public:
  static constexpr int earlyMissions = 7;  // missions below this number have the easy targets

  // Loads mission `index`, generating and saving it when it does not exist yet.
  explicit Mission(int index);

  // Generates when new (then saves), else reads every field from its keys.
  void Load();
  // Writes all ten keys and flushes.
  void Save();
  int GetIndex() const { return index; }
  // The mission's text, translated and filled in.
  std::string GetDescription() const;
  // Changes state and runs its entry hook (COMPLETE: OnComplete).
  void SetState(MissionState s);
  // Adds progress while the mission runs; completes it at its target.
  void Advance(int n);

  /* RUN EVENTS (forwarded only in GAME) */
  void AddScore(int n);
  void AddJump(int n);
  void AddBoost(int n);
  void AddCurrency(int n);
  // Every entry into GAME: banks the running progress; a GAMES mission counts one game.
  void OnGame();
  void OnFinish() {}
  // Tells the application controller, banks the progress and saves.
  void OnComplete();
  void OnNormal() {}
  // start += current, current = 0, Save.
  void CommitProgress();

  /* DATA */
  MissionBehaviour behaviour = MissionBehaviour::NONE;
  MissionValues values;
  MissionState state = MissionState::NONE;
  MissionType type = MissionType::NONE;
  int index = 0;

 private:
  bool Generate();
  std::string Key(const char* field) const;
};

}  // namespace Quarno
