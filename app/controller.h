// The application controller: the one object that lives for the whole process. Created on first use (Get), it
// starts the long-lived services in order, owns the AppState machine whose handlers reach the two scene
// controllers, loads scenes, and carries the rules that belong to neither mode alone: the board ball a won
// run adds, the old-player gift, the VIP grants and the rank hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "data/app_context.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/controller.h"

namespace engine {
class CanvasScaler;
}

namespace Quarno {
class Counter;
class GameDataDao;
class TaskBiz;
class GachaBiz;
class DiamondShopBiz;
class FlyBuffBiz;
namespace Services {
class AdsManager;
}
}  // namespace Quarno

namespace Quarno::Application {

class SlopeController;
class MergedController;

class Controller : public Controllers::Controller, public AppContext {
 public:
  static constexpr const char* kOldPlayerKey = "qnOldPlayerDealed";
  static constexpr const char* kVipMonthKey = "qnVipMonthTime";
  static constexpr int kVipMonthDiamonds = 2000;
  static constexpr float kVipBoosterSpeed = 1.5f;

  Controller();
  ~Controller() override;

  // The singleton; the first call makes the persistent "MainController" object and starts every service.
  static Controller& Get();
  // The singleton when it exists, else null (never creates it).
  static Controller* Instance();

  /* SERVICES (owned for the life of the process) */
  std::unique_ptr<GameDataDao> dao;
  std::unique_ptr<Counter> counter;
  DiamondShopBiz* diamondShopBiz = nullptr;  // the board keeps its own
  FlyBuffBiz* flyBuffBiz = nullptr;          // the board keeps its own
  std::unique_ptr<TaskBiz> taskBiz;
  std::unique_ptr<GachaBiz> gachaBiz;
  engine::Ref<MergedController> mergedController;
  engine::Ref<SlopeController> slopeController;
  engine::Ref<Services::AdsManager> adsManager;

  /* STATE */
  AppState state = AppState::NONE;  // the current state
  AppState p = AppState::NONE;      // the state before it

  // NONE goes back to `p`; the current state does nothing; otherwise p = state, state = the new one, and its
  // handler runs. `arg` is ignored.
  void ChangeState(AppState state, int arg = 0);

  // Scene registration (each scene controller's start): the other one is cleared.
  void RegisterSlope(SlopeController* controller);
  void RegisterMerged(MergedController* controller);

  /* SCENES */
  // Loads the named scene (replaces the current one at the end of the frame).
  void LoadScene(const std::string& name);
  // Hides the banner, resets the run colour theme, then loads the named scene asynchronously.
  void PerloadScene(const std::string& name);

  /* STATE HANDLERS */
  virtual void OnLose();
  virtual void OnMenu();
  virtual void OnReady();
  virtual void OnGame();
  virtual void OnFinish();
  virtual void OnRevive();
  virtual void OnStore();
  virtual void OnSkin();
  virtual void OnWin();
  virtual void OnMergedLayer();

  /* BOARD BALL AFTER A WON RUN */
  bool HasNewGameAddBall() const;
  int GetNewGameAddBallLv() const;
  // Puts a ball of `level` (0..49) on the first empty open place and asks for a save of the board record.
  void AddNewGameAddBall(int level);

  /* OLD-PLAYER GIFT */
  bool IsOldPlayer();
  void DealOldPlayer();
  int GetOldPlayerMoney() const;

  /* VIP AND RANK */
  void OnBuyVip();
  void AddRankReward(int type);
  void StartAutoPop();
  void ShowNotifications(int type) {}

  // Raised when the data layer asks for the board menu's task and "more" red dots (the board screens listen).
  engine::Event<> taskRedDots;

  /* AppContext */
  bool InGame() const override { return state == AppState::GAME; }
  bool OnBoard() const override { return state == AppState::MERGED; }
  GameDataDao* Dao() override { return dao.get(); }
  TaskBiz* Tasks() override { return taskBiz.get(); }
  void OnBest() override;
  void OnMissionComplete() override;
  void VipIsOk() override;
  void OnBuyVipMonth() override;
  void ShowTaskRedDots() override;
  void AfPassLevel(int level, int tries) override;
  void AfFailLevel(int level, int tries) override;
  void HighestScore(int score) override;

  // Saves what is pending at once when the app is sent away.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // The start-up both scene controllers run once registered: the canvas scaler's width/height match for this
  // screen (SlopeController::CanvasMatchFor), then `ready` 0.1 s later on the scene controller's own sequence,
  // so the scene's first state request comes after its objects have run their start steps.
  static void StartScene(Controllers::Controller& scene, engine::CanvasScaler* scaler, std::function<void()> ready);

  // Tests: forgets the singleton (its object goes with the engine reset).
  static void ResetForTests();

 private:
  void InitServices();
  void Handle(AppState state);
};

}  // namespace Quarno::Application
