#include "app/slope_controller.h"

#include "app/controller.h"
#include "app/environment.h"
#include "app/con_missions.h"
#include "app/con_notifications.h"
#include "app/run/character.h"
#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "data/counter.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "services/ads_manager.h"
#include "services/appraise_manager.h"
#include "services/tip_manager.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::SlopeController);

namespace Quarno::Application {

void SlopeController::Cameras::Bind(engine::FieldBinder& b) {
  b.Field("parent", parent);
  b.Field("main", main);
}

void SlopeController::Parts::Bind(engine::FieldBinder& b) {
  b.Field("mission", mission);
  b.Field("notifications", notifications);
}

void SlopeController::Screens::Bind(engine::FieldBinder& b) {
  b.Field("menu", menu);
  b.Field("game", game);
  b.Field("ready", ready);
  b.Field("finish", finish);
  b.Field("revive", revive);
  b.Field("more", more);
}

void SlopeController::CurrencyPopups::Bind(engine::FieldBinder& b) {
  b.Field("mission", mission);
  b.Field("present", present);
  b.Field("promotion", promotion);
  b.Field("vipDaily", vipDaily);
}

void SlopeController::UnlockPopups::Bind(engine::FieldBinder& b) {
  b.Field("index", index);
  b.Field("random", random);
  b.Field("newBall", newBall);
}

void SlopeController::Popups::Bind(engine::FieldBinder& b) {
  b.Field("pause", pause);
  b.Field("gachaPop", gachaPop);
  b.Field("rankPop", rankPop);
  b.Field("rankPrize", rankPrize);
  b.Field("upInfoPop", upInfoPop);
  b.Field("currency", currency);
  b.Field("unlock", unlock);
}

void SlopeController::Bind(engine::FieldBinder& b) {
  Controllers::Controller::Bind(b);
  b.Field("cameras", cameras);
  b.Field("controllers", controllers);
  b.Field("character", character);
  b.Field("control", control);
  b.Field("generator", generator);
  b.Field("environment", environment);
  b.Field("elements", elements);
  b.Field("screens", screens);
  b.Field("popups", popups);
  b.Field("canvasScaler", canvasScaler);
  b.Field("cameraMain", cameraMain);
  b.Field("uiCamera", uiCamera);
  b.Field("displayCurrency", displayCurrency);
  b.Field("diamondTarget", diamondTarget);
  b.Field("tranScEnter", tranScEnter);
  b.Field("tranSkinEnter", tranSkinEnter);
}

float SlopeController::CanvasMatchFor(float width, float height) {
  return height > 0 && width / height > 0.6f ? 1.0f : 0.0f;
}

void SlopeController::OnStart() {
  Application::Controller& app = Application::Controller::Get();
  app.RegisterSlope(this);
  adsManager = app.adsManager.Get();
  counter = app.counter.get();
  Application::Controller::StartScene(*this, canvasScaler.Get(), [this] { OnStartDelayed(); });
}

void SlopeController::OnStartDelayed() {
  engine::Transform* canvas = canvasScaler ? canvasScaler->transform() : nullptr;
  sceneReady.Raise(this);
  if (canvas) Services::AppraiseManager::ins.Setup(canvas);
  Application::Controller::Get().ChangeState(AppState::MENU);
  if (canvas) Services::TipManager::singleton.Setup(canvas);
}

void SlopeController::Update() {
  if (pause) return;
  Application::Controller* app = Application::Controller::Instance();
  if (!app) return;
  if (app->state == AppState::GAME)
    UpdateGame();
  else if (app->state == AppState::MENU)
    UpdateMenu();
}

void SlopeController::OnApplicationPause(bool paused) {
  Application::Controller* app = Application::Controller::Instance();
  if (app && app->state == AppState::GAME) Pause();
}

/* STATES */

void SlopeController::OnMenu() {
  if (Environment* env = environment.Get()) env->OnMenu();
  enterButton.Raise(true);
}

void SlopeController::OnGame() {
  if (Environment* env = environment.Get()) env->OnGame();
  enterButton.Raise(false);
}

void SlopeController::OnLose() {
  if (Environment* env = environment.Get()) env->OnLose();
}
void SlopeController::OnWin() {
  if (Environment* env = environment.Get()) env->OnWin();
}
void SlopeController::OnFinish() {
  if (Environment* env = environment.Get()) env->OnFinish();
}
void SlopeController::OnRevive() {
  if (Environment* env = environment.Get()) env->OnRevive();
}
void SlopeController::OnReady() {
  if (Environment* env = environment.Get()) env->OnReady();
}
void SlopeController::OnMore() {
  if (Environment* env = environment.Get()) env->OnMore();
}
void SlopeController::OnPause() {
  if (Environment* env = environment.Get()) env->OnPause();
}
void SlopeController::OnResume() {
  if (Environment* env = environment.Get()) env->OnResume();
}

void SlopeController::Reset() {
  if (Entities::Elements* pools = elements.Get()) pools->Clear();
}

void SlopeController::RecycleAll() {
  if (Entities::Elements* pools = elements.Get()) pools->RecycleAll();
}

engine::Camera* SlopeController::GetCamera() const { return cameraMain.Get(); }

void SlopeController::UpdateGame() {
  if (Environment* env = environment.Get()) env->UpdateGame();
}

void SlopeController::UpdateMenu() {
  if (Environment* env = environment.Get()) env->UpdateMenu();
}

void SlopeController::AddRankReward(int type) {
  if (type != 1 || !counter) return;
  counter->GrantRankPrize();
  if (Quarno::Popups::Popup* prize = popups.rankPrize.Get()) prize->Show();
}

void SlopeController::StartAutoPop() {
  if (!counter || !counter->IsRankNoticeDue()) return;
  counter->PostponeRankNotice();
  rankNotice.Raise(2);
}

}  // namespace Quarno::Application
