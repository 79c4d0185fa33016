// What the data services need from the layers above them: the application state, the services the application
// controller holds, the controller's hooks and the analytics calls. The application controller implements it
// and installs itself with Set; until then every query answers no and every hook does nothing.
#pragma once

namespace Quarno {

class GameDataDao;
class TaskBiz;

// The application seen from the data layer.
class AppContext {
 public:
  virtual ~AppContext() = default;

  /* STATE */
  // The application state is GAME.
  virtual bool InGame() const { return false; }
  // The application state is MERGED.
  virtual bool OnBoard() const { return false; }

  /* SERVICES */
  virtual GameDataDao* Dao() { return nullptr; }
  virtual TaskBiz* Tasks() { return nullptr; }

  /* CONTROLLER HOOKS */
  // This game beat the best score of its mode (the SCORE toast).
  virtual void OnBest() {}
  // The run mission was completed (the MISSION toast).
  virtual void OnMissionComplete() {}
  // The rank prize's VIP still runs at start-up: VIP access, then Counter::GrantVip(10).
  virtual void VipIsOk() {}
  // The monthly VIP grant of the rank prize.
  virtual void OnBuyVipMonth() {}
  // Shows the board menu's task red dot and its "more" button red dot.
  virtual void ShowTaskRedDots() {}

  /* ANALYTICS */
  virtual void AfPassLevel(int level, int tries) {}
  virtual void AfFailLevel(int level, int tries) {}
  virtual void HighestScore(int score) {}

  // The installed context, or one that answers no and does nothing.
  static AppContext& Get();
  // Installs `context` (null: back to the do-nothing one). The caller keeps it alive while installed.
  static void Set(AppContext* context);
};

}  // namespace Quarno
