/*
 * Runs the main menu: entries and music on show, a preview of the selected board ball, and the
 * ways into a run or to the merge board. Both of those taps set leaving_, lock the start button
 * and go on from Hide's callback, so the state or scene changes after the hide. CustomShow clears
 * the flag and unlocks the start button again. The run level in the Counter decides whether the
 * ball button and the video appear.
 */
#include "ui/screens/menu.h"

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/ball_item.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "services/appraise_manager.h"
#include "services/um_constants.h"

namespace Quarno::Application::Screens {

namespace {

Services::AdsManager* Ads() { return Services::AdsManager::Ins(); }

void SetMaterialTexture(engine::UIMesh* mesh, const std::string& path) {
  if (!mesh) return;
  auto texture = engine::Resources::Load<engine::Texture>(path);
  // The texture goes onto a copy, so other meshes that share the material keep their look. A mesh
  // with no material gets a new one.
  auto material = mesh->material ? engine::Material::Copy(*mesh->material.get()) : engine::Material::Create();
  material->mainTexture = texture;
  // The earlier path is passed along, so the reference keeps it although the material is now the
  // copy.
  mesh->material.Set(material, mesh->material.GetPath());
}

}  // namespace

void Menu::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnNewBall", btnNewBall);
  b.Field("btnRank", btnRank);
  b.Field("start", start);
}

void Menu::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("title", title);
  b.Field("buttom", buttom);
  b.Field("tutorial", tutorial);
  b.Field("titleOut", titleOut);
  b.Field("tutorialOut", tutorialOut);
  b.Field("rankPulse", rankPulse);
  b.Field("ballSpin", ballSpin);
}

// Creates the screen and calls OnShow itself before returning true. leaving_ has to be cleared by
// the time the dim ends, because OnShowFirstDone gives up while it is set.
bool Menu::CustomShow() {
  leaving_ = false;
  ShowEventAndDim([this] { OnShowFirstDone(); });
  Create(true);
  // A start or board tap on the last visit left this button locked.
  if (buttons.start) buttons.start->SetInteractions(true);
  OnShow();
  const auto p = static_cast<AppState>(PreviousState());
  if (title) {
    // Coming back from the board, the menu goes without its title.
    if (p == AppState::MERGED)
      title->Destroy(true);
    else
      recipes.title.Play(title.Get());
  }
  if (Quarno::Entities::Button* rank = buttons.btnRank.Get()) {
    // Ends the pulse of an earlier show, so loops do not pile up on the button.
    rank->StopTweens(false);
    recipes.rankPulse.Play(rank);
  }
  if (buttom) recipes.buttom.Play(buttom.Get());
  if (tutorial) recipes.tutorial.Play(tutorial.Get());
  ShowBallPreview();
  Controller* app = Controller::Instance();
  // Starts with level 3. For a screen height of 1920 the second argument is 1920 / 2 - 100 = 860.
  if (app && app->counter && app->counter->values.level > 2)
    if (auto* ads = Ads()) ads->ShowDLVideo(0, engine::Input::screenHeight() / 2 - 100);
  if (auto* ads = Ads()) ads->AnalyticsLogin();
  return true;
}

void Menu::ShowBallPreview() {
  Quarno::Entities::Button* button = buttons.btnNewBall.Get();
  if (!button) return;
  Controller* app = Controller::Instance();
  Counter* counter = app ? app->counter.get() : nullptr;
  // Levels 1 and 2, an endless run and a missing counter all remove the button. Level 3 in a
  // normal run is the first to show it.
  if (!counter || counter->mode == CounterMode::ENDLESS || counter->values.level <= 2) {
    button->Destroy(true);
    return;
  }
  button->Create(true);
  const BallItem* ball = app->dao ? app->dao->curBallItem : nullptr;
  GameConfig* config = GameConfig::GetInstance();
  // The button is already created here, so without a ball or a config it stays up and its preview
  // is left as it was.
  if (!ball || !config) return;
  if (engine::UIMesh* m = ballMeshFilter.Get()) m->mesh.Set(config->GetBallMesh(ball->ballModel));
  SetMaterialTexture(ballRenderer.Get(), "Balls/" + ball->pic);
  if (Node* n = nodeBall.Get()) {
    n->StopTweens(false);
    recipes.ballSpin.Play(n);
  }
  auto dec = config->GetMesh(ball->model);
  engine::UIMesh* decMesh = decMeshFilter.Get();
  if (!decMesh) return;
  // Switching the object off keeps the decoration of an earlier ball from staying on one that has
  // none; a later ball with a decoration switches it on again.
  decMesh->gameObject()->SetActive(dec != nullptr);
  if (!dec) return;
  decMesh->mesh.Set(dec);
  SetMaterialTexture(decRenderer.Get(), "Desc/" + ball->descPic);
}

void Menu::OnShowFirstDone() {
  // The dim ends 0.5 s after the show; a menu already left by then opens nothing over the run.
  if (!IsShown() || leaving_) return;
  Controller* app = Controller::Instance();
  SlopeController* slope = Slope();
  if (app && slope && app->IsOldPlayer())
    if (auto* popup = slope->popups.upInfoPop.Get()) popup->Show();
}

void Menu::OnShow() {
  SlopeScreen::OnShow();
  if (auto* ads = Ads()) ads->HideBanner();
  const auto p = static_cast<AppState>(PreviousState());
  // Finish::BackToMenu writes FINISH before it changes to MENU, one of the states that queue the
  // fade here.
  if (p == AppState::NONE || p == AppState::GAME || p == AppState::FINISH || p == AppState::MERGED) {
    Tweener_Misc::Finish(this, [this] { FadeInMenuMusic(true); });
    Sequence();
  }
}

bool Menu::CustomHide() {
  // Also covers a hide that did not start with a tap on this screen, so the dim's callback opens
  // no popup over it.
  leaving_ = true;
  if (tutorial) recipes.tutorialOut.Play(tutorial.Get());
  if (title) recipes.titleOut.Play(title.Get());
  EndAfterHideDelay();
  return true;
}

void Menu::OnHide() {
  if (auto* ads = Ads()) ads->HideDLVideo();
  SlopeScreen::OnHide();
}

void Menu::OnStartRun() {
  // A second tap during the exit, or one on the other button, would start another Hide and a
  // second transition.
  if (leaving_ || !IsShown()) return;
  leaving_ = true;
  if (buttons.start) buttons.start->SetInteractions(false);
  Hide([this] { StartRun(); });
}

void Menu::StartRun() {
  if (auto* ads = Ads()) ads->HideDLVideo();
  if (Controller* app = Controller::Instance()) app->ChangeState(AppState::GAME);
}

void Menu::OnNewBall() {
  if (leaving_ || !IsShown()) return;
  leaving_ = true;
  if (buttons.btnNewBall) buttons.btnNewBall->SetInteractions(false);
  if (buttons.start) buttons.start->SetInteractions(false);
  // Requested before the hide, so the loading can begin while the exits play.
  if (Controller* app = Controller::Instance()) app->PerloadScene("Menu");
  Hide([this] { FadeToMergedScene(); });
}

// Does not touch leaving_, as the menu stays up. The appraise call is made even without an ads
// manager; the event and the leaderboard need one.
void Menu::OnRank() {
  Services::AppraiseManager::ins.Open();
  if (auto* ads = Ads()) {
    ads->AfEvent(Services::UMConstants::rankClick, "1");
    ads->ShowLeaderboard();
  }
}

void Menu::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("title", title);
  b.Field("buttom", buttom);
  b.Field("tutorial", tutorial);
  b.Field("nodeBall", nodeBall);
  b.Field("ballRenderer", ballRenderer);
  b.Field("ballMeshFilter", ballMeshFilter);
  b.Field("decMeshFilter", decMeshFilter);
  b.Field("decRenderer", decRenderer);
  b.Field("recipes", recipes);
}

}  // namespace Quarno::Application::Screens

using Quarno::Application::Screens::Menu;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Menu);
ENGINE_REGISTER_METHOD(Menu, OnStartRun);
ENGINE_REGISTER_METHOD(Menu, OnNewBall);
ENGINE_REGISTER_METHOD(Menu, OnRank);
ENGINE_REGISTER_METHOD(Menu, CheckTicket);
