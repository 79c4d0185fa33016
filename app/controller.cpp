/*
 * Builds the application object with its services, then runs the state machine that sends each
 * state to the scene controller in charge. Run states go to the slope controller; STORE, SKIN and
 * MERGED go to the board. A board state asked for during a run is parked in a file-level variable
 * while the board scene loads, and the MERGED handler picks it up. The remaining methods apply
 * rules to the counter, the board record and a few stored keys, which are shared with both scenes.
 */
#include "app/controller.h"

#include <algorithm>

#include "app/environment.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/gacha_biz.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/game_flags.h"
#include "data/task_biz.h"
#include "engine/app/module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_families.h"
#include "services/ads_adapter.h"
#include "services/ads_manager.h"
#include "services/notification_manager.h"

#if __has_include("app/merged_controller.h")
#include "app/merged_controller.h"
// Guards the board branches of the STORE, SKIN and MERGED handlers: they call into
// MergedController, which needs its full definition and not just the forward declaration.
#define SLOPEMERGE_HAS_MERGED_CONTROLLER 1
#endif

ENGINE_REGISTER_COMPONENT(Quarno::Application::Controller);

namespace Quarno::Application {

namespace {

// A plain pointer that owns nothing; OnDestroy clears it, so Instance returns null afterwards.
Controller* instance = nullptr;
// A board state asked for while the run scene is loaded: shown once the board scene has entered MERGED.
AppState pendingBoardState = AppState::NONE;

// Clears the file-level state on an engine reset, so the next Get builds a new controller.
class ControllerModule : public engine::EngineModule {
 public:
  const char* Name() const override { return "application-controller"; }
  void OnReset() override {
    Controller::ResetForTests();
  }
};
ControllerModule controllerModule;
// The comma expression calls Register during static initialisation and then yields true for the
// constant.
const bool registered = (engine::Modules::Register(&controllerModule), true);

}  // namespace

const char* AppStateName(AppState state) {
  static const char* names[] = {"NONE", "LOSE",   "MENU", "READY",   "GAME",  "FINISH",
                                "REVIVE", "STORE", "SKIN", "GAMEWIN", "MERGED"};
  // The table follows the enum's numbering, so a new state needs a name in the same position and a
  // higher bound here.
  int i = static_cast<int>(state);
  return i >= 0 && i <= 10 ? names[i] : "?";
}

Controller::Controller() = default;
Controller::~Controller() {
  // The remote-config worker may still be about to write the run-length factor into the counter freed below.
  if (Services::AdsManager* ads = adsManager.Get()) ads->ReleaseCounter();
}

Controller* Controller::Instance() { return instance; }

Controller& Controller::Get() {
  if (instance) return *instance;
  engine::GameObject* object = engine::GameObject::Create("MainController");
  engine::DontDestroyOnLoad(object);
  Controller* controller = object->AddComponent<Controller>();
  // Set before the services start: code they run can reach the controller, and a nested Get
  // returns this one instead of building a second.
  instance = controller;
  AppContext::Set(controller);
  object->AddComponent<Services::NotificationManager>();
  Services::AdsAdapter* adapter = object->AddComponent<Services::AdsAdapter>();
  Services::AdsManager* ads = object->AddComponent<Services::AdsManager>();
  // InitServices finds the ads manager through this reference, so it has to be filled in first.
  controller->adsManager = ads;
  ads->ads = adapter;
  controller->InitServices();
  controller->Create(true);
  return *controller;
}

// The order matters: the counter is loaded before the ads manager receives it, and the board
// record before the flags are set up from it. Tables that fail to load are logged and the start-up
// goes on.
void Controller::InitServices() {
  GameConfig* config = GameConfig::GetInstance();
  if (!config->Init()) engine::Log::Error("application: the configuration tables did not load");

  counter = std::make_unique<Counter>();
  counter->Load();
  counter->ReloadVipFlag();

  dao = std::make_unique<GameDataDao>();
  dao->Load();
  // Saves gets a bare pointer to a record owned here, which is why OnDestroy and the test reset
  // both set it back to null.
  Saves::SetBoard(dao.get());
  // Diamonds are what players pay with: every change of them is written soon.
  GameDataDao::OnDiamondChange.Subscribe(this, [] { Saves::BoardSoon(); });

  GameFlags::Setup(dao.get());

  if (Services::AdsManager* ads = adsManager.Get()) {
    // Handed over before Init. It is a raw pointer to a counter owned by this class, so the
    // destructor has it released before the counter is freed.
    ads->counter = counter.get();
    ads->Init();
  }

  taskBiz = std::make_unique<TaskBiz>();
  taskBiz->Init();

  gachaBiz = std::make_unique<GachaBiz>();
  gachaBiz->Init();
}

void Controller::ResetForTests() {
  if (instance) AppContext::Set(nullptr);
  instance = nullptr;
  pendingBoardState = AppState::NONE;
  Saves::SetBoard(nullptr);
}

void Controller::OnDestroy() {
  Node::OnDestroy();
  // After ResetForTests the instance is already null and this block is skipped. Otherwise the
  // flush must come first, while Saves still has the board record to write.
  if (instance == this) {
    Saves::FlushNow();
    Saves::SetBoard(nullptr);
    AppContext::Set(nullptr);
    instance = nullptr;
  }
}

void Controller::OnApplicationPause(bool paused) {
  if (paused) Saves::FlushNow();
}

/* STATE MACHINE */

void Controller::ChangeState(AppState next, int arg) {
  // One step of history is kept. In STORE with p = MERGED, NONE enters MERGED and p becomes STORE,
  // so a second NONE leads back to STORE.
  if (next == AppState::NONE) next = p;
  if (next == state) return;
  p = state;
  state = next;
  // Both fields are set before the handler runs, because handlers read `p` to learn where they
  // came from and may change the state again themselves.
  Handle(next);
}

void Controller::Handle(AppState s) {
  switch (s) {
    case AppState::LOSE: OnLose(); break;
    case AppState::MENU: OnMenu(); break;
    case AppState::READY: OnReady(); break;
    case AppState::GAME: OnGame(); break;
    case AppState::FINISH: OnFinish(); break;
    case AppState::REVIVE: OnRevive(); break;
    case AppState::STORE: OnStore(); break;
    case AppState::SKIN: OnSkin(); break;
    case AppState::GAMEWIN: OnWin(); break;
    case AppState::MERGED: OnMergedLayer(); break;
    default: break;
  }
}

void Controller::RegisterSlope(SlopeController* controller) {
  // One scene controller is registered at a time. OnStore and OnSkin test this reference to decide
  // whether the board scene has to be loaded, so the other setter must clear it.
  slopeController = controller;
  mergedController = nullptr;
}

void Controller::RegisterMerged(MergedController* controller) {
  mergedController = controller;
  slopeController = nullptr;
}

void Controller::StartScene(Controllers::Controller& scene, engine::CanvasScaler* scaler, std::function<void()> ready) {
  if (scaler) scaler->matchWidthOrHeight = SlopeController::CanvasMatchFor(scene.GetWidth(), scene.GetHeight());
  scene.Sequence({Tweener_Delay::Delay(&scene, 0.1), Tweener_Misc::Finish(&scene, std::move(ready))});
}

namespace {
// The state has already changed when this is called: a null result drops the scene's reaction, not
// the change.
SlopeController* RunOrLog(const engine::Ref<SlopeController>& ref, AppState s) {
  SlopeController* run = ref.Get();
  if (!run) engine::Log::Warning(std::string("application: ") + AppStateName(s) + " needs the run scene");
  return run;
}
}  // namespace

void Controller::OnLose() {
  if (auto* run = RunOrLog(slopeController, AppState::LOSE)) run->OnLose();
}
void Controller::OnMenu() {
  if (auto* run = RunOrLog(slopeController, AppState::MENU)) run->OnMenu();
}
void Controller::OnReady() {
  if (auto* run = RunOrLog(slopeController, AppState::READY)) run->OnReady();
}
void Controller::OnGame() {
  if (auto* run = RunOrLog(slopeController, AppState::GAME)) run->OnGame();
}
void Controller::OnFinish() {
  if (auto* run = RunOrLog(slopeController, AppState::FINISH)) run->OnFinish();
}
void Controller::OnRevive() {
  if (auto* run = RunOrLog(slopeController, AppState::REVIVE)) run->OnRevive();
}
void Controller::OnWin() {
  if (auto* run = RunOrLog(slopeController, AppState::GAMEWIN)) run->OnWin();
}

// The board's states need the board scene. Asked for from the run scene (the finish screen's store button),
// the board scene is loaded and the state is entered once the board has started.
void Controller::OnStore() {
#ifdef SLOPEMERGE_HAS_MERGED_CONTROLLER
  if (MergedController* board = mergedController.Get()) {
    board->OnStore();
    return;
  }
#endif
  if (slopeController) {
    // The state is already STORE while the board loads. The board then asks for MERGED, and that
    // handler enters STORE again with the board present.
    pendingBoardState = AppState::STORE;
    PerloadScene("Menu");
  }
}

void Controller::OnSkin() {
#ifdef SLOPEMERGE_HAS_MERGED_CONTROLLER
  if (MergedController* board = mergedController.Get()) {
    board->OnSkin();
    return;
  }
#endif
  if (slopeController) {
    pendingBoardState = AppState::SKIN;
    PerloadScene("Menu");
  }
}

void Controller::OnMergedLayer() {
#ifdef SLOPEMERGE_HAS_MERGED_CONTROLLER
  if (MergedController* board = mergedController.Get()) {
    board->OnMergedLayer();
    // Emptied before the nested change, so a later MERGED does not open the store or skin screen
    // again. The nested call leaves p = MERGED, so going back from that screen lands on the board.
    AppState pending = std::exchange(pendingBoardState, AppState::NONE);
    if (pending != AppState::NONE) ChangeState(pending);
    return;
  }
#endif
  engine::Log::Warning("application: MERGED needs the board scene");
}

/* SCENES */

void Controller::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void Controller::PerloadScene(const std::string& name) {
  if (Services::AdsManager* ads = adsManager.Get()) {
    ads->HideBanner();
    ads->HideDLVideo();
  }
  if (counter) counter->ResetTheme();
  engine::SceneManager::LoadSceneAsync(name);
}

/* BOARD BALL AFTER A WON RUN */

// A board ball is due from level 5 on, once the board's notice time has passed, when an open place is empty.
// (A board that never merged used to get a ball even when every open place was taken; it must have room too.)
bool Controller::HasNewGameAddBall() const {
  if (!counter || !dao) return false;
  if (counter->values.level < 5) return false;
  const GameDataModel& record = dao->dataModel;
  if (static_cast<double>(record.nextMergedUiNotify) > static_cast<double>(Times::Now())) return false;
  // Open places are the first ones of the array: the number for the player's level, capped at
  // placeCount. A level of 0 marks a place as empty.
  int open = std::min<int>(GameConfig::GetPlaceCount(record.playerLevel), GameDataModel::placeCount);
  if (open < 1) return false;
  for (int i = 0; i < open; ++i)
    if (record.plantLvs[i] == 0) return true;
  return false;
}

int Controller::GetNewGameAddBallLv() const {
  if (!dao) return 1;
  // Two levels below the record's level, but at least 1: level 10 gives 8, and level 2 would give
  // 0 and is raised to 1. Level 1 is the exception with 2, and from level 30 on the ball is always
  // level 1.
  int level = dao->dataModel.level;
  if (level == 1) return 2;
  if (level >= 30) return 1;
  return std::max(1, level - 2);
}

void Controller::AddNewGameAddBall(int level) {
  if (!dao || level < 0 || level > 49) return;
  GameDataModel& record = dao->dataModel;
  // The same range as in HasNewGameAddBall, so a place found there is found here too. A full board
  // leaves the record untouched.
  int open = std::min<int>(GameConfig::GetPlaceCount(record.playerLevel), GameDataModel::placeCount);
  for (int i = 0; i < open; ++i) {
    if (record.plantLvs[i] == 0) {
      record.plantLvs[i] = level;
      // Nothing else in the run scene writes the board record: keep the ball even if the game is killed now.
      Saves::BoardSoon();
      return;
    }
  }
}

/* OLD-PLAYER GIFT */

bool Controller::IsOldPlayer() {
  if (Storage::GetBool(kOldPlayerKey)) return false;
  // The key is not set here, so the gift stays due until DealOldPlayer runs.
  if (counter && (counter->values.level > 1 || counter->values.currency > 0)) return true;
  // A player at level 1 without currency is marked as dealt with, so that progress made later does
  // not turn a new player into an old one.
  Storage::SetBool(kOldPlayerKey, true);
  Storage::Save();
  return false;
}

void Controller::DealOldPlayer() {
  if (Storage::GetBool(kOldPlayerKey)) return;
  Storage::SetBool(kOldPlayerKey, true);
  Storage::Save();
}

int Controller::GetOldPlayerMoney() const {
  if (!counter) return 1000;
  // For example, 350 currency at level 12 gives 350 + 1200 + 1000 = 2550.
  return counter->values.currency + counter->values.level * 100 + 1000;
}

/* VIP AND RANK */

void Controller::OnBuyVip() {
  if (Services::AdsManager* ads = adsManager.Get()) ads->VipAccess();
  if (dao) {
    dao->dataModel.boosterSpeed = kVipBoosterSpeed;
    Saves::BoardSoon();
  }
}

void Controller::OnBuyVipMonth() {
  OnBuyVip();
  if (counter) counter->GrantVip(2);
  int day = Times::NowDay();
  // The VIP grant above is made on each call; the diamonds need more than 27 days since the stored
  // day. With 100 stored, day 127 pays nothing and day 128 pays.
  if (day - Storage::GetInt(kVipMonthKey, 0) > 27) {
    // The day is saved before the diamonds are added, so a stop between the two cannot pay them
    // twice.
    Storage::SetInt(kVipMonthKey, day);
    Storage::Save();
    if (dao) {
      dao->AddDiamond(kVipMonthDiamonds);
      dao->Save();
    }
  }
}

void Controller::VipIsOk() {
  if (Services::AdsManager* ads = adsManager.Get()) ads->VipAccess();
  if (counter) counter->GrantVip(10);
}

void Controller::AddRankReward(int type) {
  // Type 1 is the one that carries a prize; other types do nothing.
  if (type == 1 && counter) counter->GrantRankPrize();
}

void Controller::StartAutoPop() {
  if (counter && counter->IsRankNoticeDue()) counter->PostponeRankNotice();
}

/* HOOKS */

void Controller::OnBest() {
  // RegisterMerged clears this reference, so on the board the event is dropped.
  if (SlopeController* run = slopeController.Get())
    if (Environment* env = run->environment.Get()) env->OnBest();
}

void Controller::OnMissionComplete() {
  if (SlopeController* run = slopeController.Get())
    if (Environment* env = run->environment.Get()) env->OnMissionComplete();
}

void Controller::ShowTaskRedDots() { taskRedDots.Raise(); }

void Controller::AfPassLevel(int level, int tries) {
  if (Services::AdsManager* ads = adsManager.Get()) ads->AfPassLevel(level, tries);
}
void Controller::AfFailLevel(int level, int tries) {
  if (Services::AdsManager* ads = adsManager.Get()) ads->AfFailLevel(level, tries);
}
void Controller::HighestScore(int score) {
  if (Services::AdsManager* ads = adsManager.Get()) ads->HighestScore(score);
}

}  // namespace Quarno::Application
