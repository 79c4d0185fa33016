/*
 * Ties the board scene together: the Bind functions hand the scene's references to named fields,
 * OnStart brings the board up, and the On... handlers show one screen apiece. The running
 * controller is kept in one file-wide pointer that Current() returns, set at start and cleared at
 * destruction. A reference that is not set makes its handler skip that step instead of failing.
 */
#include "app/merged_controller.h"

#include "app/con_notifications.h"
#include "app/controller.h"
#include "board/parking_manager.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"


ENGINE_REGISTER_COMPONENT(Quarno::Application::MergedController);

namespace Quarno::Application {

namespace {
// Not owned. Null until OnStart has run and again after the running controller is destroyed, so
// callers of Current() must check it.
MergedController* current = nullptr;
}

void MergedController::Cameras::Bind(engine::FieldBinder& b) {
  b.Field("parent", parent);
  b.Field("main", main);
  b.Field("ui", ui);
}

void MergedController::Parts::Bind(engine::FieldBinder& b) {
  b.Field("notifications", notifications);
}

void MergedController::Screens::Bind(engine::FieldBinder& b) {
  b.Field("store", store);
  b.Field("skin", skin);
  b.Field("wheel", wheel);
  b.Field("mergedLayer", mergedLayer);
}

void MergedController::CurrencyPopups::Bind(engine::FieldBinder& b) {
  b.Field("present", present);
  b.Field("promotion", promotion);
  b.Field("unlockIndex", unlockIndex);
}

void MergedController::Popups::Bind(engine::FieldBinder& b) {
  b.Field("settingUp", settingUp);
  b.Field("boosterLayer", boosterLayer);
  b.Field("goldBuffLayer", goldBuffLayer);
  b.Field("getGoldLayer", getGoldLayer);
  b.Field("getGoldVideoLayer", getGoldVideoLayer);
  b.Field("getDiamondLayer", getDiamondLayer);
  b.Field("getBigBall", getBigBall);
  b.Field("upgradeAllBall", upgradeAllBall);
  b.Field("promotionLayer", promotionLayer);
  b.Field("openBox", openBox);
  b.Field("offline", offline);
  b.Field("newBallUpgrade", newBallUpgrade);
  b.Field("newBallLevel", newBallLevel);
  b.Field("buyGoldLayer", buyGoldLayer);
  b.Field("getNewBallLevel", getNewBallLevel);
  b.Field("buyTicket", buyTicket);
  b.Field("upgradeLv", upgradeLv);
  b.Field("dailyTask", dailyTask);
  b.Field("wheelBox", wheelBox);
  b.Field("currency", currency);
}

void MergedController::Bind(engine::FieldBinder& b) {
  Controllers::Controller::Bind(b);
  b.Field("cameras", cameras);
  b.Field("controllers", controllers);
  b.Field("screens", screens);
  b.Field("popups", popups);
  b.Field("displayCurrency", displayCurrency);
  b.Field("cameraMain", cameraMain);
  b.Field("parkingMgr", parkingMgr);
  b.Field("canvasScaler", canvasScaler);
  // The names follow the numeric order of MergedState, NONE at 0 to MERGED at 11; a new state has
  // to go into the enum and into both lists at the same place.
  b.Enum("state", state,
         {"NONE", "LOSE", "MENU", "READY", "GAME", "FINISH", "REVIVE", "STORE", "SKIN", "WHEEL", "GAMEWIN", "MERGED"});
  b.Enum("p", p,
         {"NONE", "LOSE", "MENU", "READY", "GAME", "FINISH", "REVIVE", "STORE", "SKIN", "WHEEL", "GAMEWIN", "MERGED"});
}

MergedController* MergedController::Current() { return current; }

void MergedController::OnStart() {
  Node::OnStart();
  // Set before InitData, so board code that calls Current() while it is being set up already finds
  // this controller.
  current = this;
  Application::Controller& app = Application::Controller::Get();
  app.RegisterMerged(this);
  if (Board::ParkingManager* board = parkingMgr.Get()) {
    board->InitData();
  } else {
    engine::Log::Error("MergedController: the scene has no ParkingManager");
  }
  // The request runs later, so it looks the application controller up again through Instance() and
  // does nothing if there is none by then.
  Application::Controller::StartScene(*this, canvasScaler.Get(), [] {
    if (Application::Controller* a = Application::Controller::Instance()) a->ChangeState(AppState::MERGED);
  });
}

void MergedController::OnDestroyed() {}

void MergedController::OnDestroy() {
  // If another board controller has started in the meantime, the pointer belongs to that one and
  // must stay.
  if (current == this) current = nullptr;
  Controllers::Controller::OnDestroy();
}

void MergedController::OnMergedLayer() {
  // displayCurrency is a plain Node reference; the cast finds the board look if the node
  // implements it. Without it the board screen below is still shown.
  if (auto* bar = dynamic_cast<MergedCurrencyView*>(displayCurrency.Get())) bar->ShowMerge();
  if (Quarno::Screens::Screen* s = screens.mergedLayer.Get()) s->Show();
}

void MergedController::OnStore() {
  if (Quarno::Screens::Screen* s = screens.store.Get()) s->Show();
}

void MergedController::OnSkin() {
  if (Quarno::Screens::Screen* s = screens.skin.Get()) s->Show();
}

void MergedController::OnWheel() {
  if (Quarno::Screens::Screen* s = screens.wheel.Get()) s->Show();
}

void MergedController::ShowNotification(int type) {
  // Recorded before the dispatcher is looked up, so the request is remembered even in a scene
  // without one.
  lastNotification = type;
  if (ConNotifications* n = controllers.notifications.Get()) n->Show(static_cast<NotificationType>(type));
}

}  // namespace Quarno::Application
