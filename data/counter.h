// The downhill run's progress: level, tries and revives, the running score and the two best scores, the
// endless tickets with their daily refill, the colour theme, VIP and the rank-prize timers. Persistent values
// live in preference keys ("values.*", "qn.vip", "qn.vipLv", "qn.rank.*"); the working copy is here.
#pragma once

#include <atomic>
#include <cstdint>

namespace Quarno {

// Which run the next game is.
enum class CounterMode { NORMAL = 0, ENDLESS = 1 };

// Where the application came from when it entered GAME: a new game (from FINISH or MENU), the game going on
// after a revive (from REVIVE), or anything else.
enum class GameEntry { NEW_GAME, AFTER_REVIVE, OTHER };

// Scores of the running game and the bests of both modes.
struct ScoreValues {
  int current = 0;
  int best = 0;         // best of NORMAL games
  int endlessBest = 0;  // best of ENDLESS games
  bool newBest = false; // the best of the current mode was beaten in this game
};

// The working copy of the run progress.
struct CounterValues {
  ScoreValues score;
  int currency = 0;  // legacy run currency: read, never written
  int ticket = 0;
  int nextTickTime = 0;
  int level = 0;
  int levelTryCount = 0;
  int levelReviveCount = 0;
  float distanceOffset = 0;
  float levelDistance = 0;
  bool canOffer = false;
  int themeIndex = 0;
  bool vip = false;
  int rankNotifyTime = 0;
  int rankWinner = 0;
  int rankVipExpiredTime = 0;
  int rankEndTime = 0;
  int vipLv = 0;
  // Written by the remote-configuration worker thread, read on the main thread.
  std::atomic<int> levelDistanceFactor{0};
};

// The run progress record. Main thread only, except SetLevelDistanceFactor.
class Counter {
 public:
  static constexpr int endlessUnlockLevel = 5;
  static constexpr int ticketsPerDay = 2;
  static constexpr int defaultLevelDistanceFactor = 400;
  static constexpr int maxLevelDistanceFactor = 100000;  // the bound the remote-configuration reader applies too
  static constexpr float endlessDistance = 90000000.0f;

  /* START-UP */
  // LoadValues, then theme 0 and the default level-distance factor.
  void Load();
  // Flushes the preference store, then reads the VIP flag again.
  void ReloadVipFlag();

  /* STATE HOOKS (the run environment calls them as the application state changes) */
  // Entering GAME: a new game resets the working copy; the game going on after a revive counts the revive.
  void OnGame(GameEntry entry);
  void OnWin();
  void OnLose();
  void OnRevive();
  void OnFinish();
  void OnMenu();

  /* RUN EVENTS */
  // One point per frame during GAME.
  void UpdateGame();
  // Adds score, in GAME only; marks a new best at most once per game and forwards to the task service.
  void AddScore(int n);
  // Adds diamonds to the board record.
  void AddCurrency(int n);
  // A coin picked up on the track: two diamonds with VIP, else one per coin.
  void CollectCoin(int n);
  // A revive at track position z.
  void AddRevive(float z);
  void ResetTheme();
  // Writes the progress keys and flushes.
  void Save();
  // Starts a game's working copy from the stored keys (see the score, distance and ticket rules).
  void Reset();

  /* VIP AND RANK */
  void GrantVip(int level);
  void GrantRankPrize();
  void PostponeRankNotice();
  bool IsRankNoticeDue() const;

  /* REMOTE CONFIGURATION */
  // Replaces the level-distance factor; safe from any thread. Values outside 1..maxLevelDistanceFactor are
  // rejected (false) and the factor stays as it was.
  bool SetLevelDistanceFactor(int64_t value);
  int LevelDistanceFactor() const { return values.levelDistanceFactor.load(std::memory_order_relaxed); }
  // The distance to travel at `level` with the current factor, in NORMAL mode.
  float LevelDistanceFor(int level) const;

  /* DATA */
  CounterMode mode = CounterMode::NORMAL;
  CounterValues values;
  int reviveCount = 0;
  bool win = false;

 private:
  void LoadValues();
  void MarkNewBest();
};

}  // namespace Quarno
