/*
 * Shows the result of a run, plays the elements in and out, and takes the player on from there.
 * CustomShow clears leaving_, creates the screen and calls OnShow itself; CustomHide starts the
 * exits and OnHide removes the nodes. The roads out go through Leave(), which locks the buttons,
 * and then Hide(), whose callback changes the state or the scene. The paid video runs with the
 * screen still up, so it tests leaving_ without setting it. Mode, win flag, level and score come
 * from the Controller's Counter.
 */
#include "ui/screens/finish.h"

#include <algorithm>

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/character.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/localization.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "services/appraise_manager.h"
#include "ui/popups/currency_reward.h"
#include "ui/popups/unlock_popups.h"

namespace Quarno::Application::Screens {

namespace {

Services::AdsManager* Ads() { return Services::AdsManager::Ins(); }

// Borrowed pointer: the Controller keeps the Counter. Null when there is no Controller or no
// Counter, so callers test it.
Counter* RunCounter() {
  Controller* app = Controller::Instance();
  return app ? app->counter.get() : nullptr;
}

// With no counter the run counts as not endless, and the labels and roads of a normal run apply.
bool Endless() {
  Counter* c = RunCounter();
  return c && c->mode == CounterMode::ENDLESS;
}

// Falls back to the key itself, so a label still reads "NEXT" when there is no Localization.
std::string Tr(const char* key) {
  Localization* l = Localization::GetInstance();
  return l ? l->Translate(key) : key;
}

// Puts a node where its entry would leave it, at once.
void PlaceAtRest(Node* node, const ScreenRecipe& entry) {
  if (!node) return;
  node->Create(true);
  // Stopped before the position is set, so a running entry does not carry the node on from there.
  // With from.y -300 and move.y 300 it lands at y 0.
  node->StopTweens(false);
  Node_Position::SetPosition(node, entry.from.x + entry.move.x, entry.from.y + entry.move.y);
  Node_Color::SetFade(node, 1.0);
}

}  // namespace

void Finish::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("restart", restart);
  b.Field("more", more);
  b.Field("facebook", facebook);
  b.Field("rate", rate);
  b.Field("video", video);
  b.Field("share", share);
  b.Field("present", present);
  b.Field("rank", rank);
}

void Finish::Texts::Bind(engine::FieldBinder& b) {
  b.Field("score", score);
  b.Field("btnRestart", btnRestart);
}

// The score has two sets of recipes: scoreText and scoreTextOut move the text, score and scoreOut
// move the panel node.
void Finish::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("missions", missions);
  b.Field("scoreText", scoreText);
  b.Field("score", score);
  b.Field("present", present);
  b.Field("rank", rank);
  b.Field("restart", restart);
  b.Field("video", video);
  b.Field("facebook", facebook);
  b.Field("more", more);
  b.Field("missionsOut", missionsOut);
  b.Field("scoreTextOut", scoreTextOut);
  b.Field("scoreOut", scoreOut);
  b.Field("presentOut", presentOut);
  b.Field("restartOut", restartOut);
  b.Field("rateOut", rateOut);
  b.Field("videoOut", videoOut);
  b.Field("facebookOut", facebookOut);
  b.Field("moreOut", moreOut);
  b.Field("rankOut", rankOut);
  b.Field("videoLeaves", videoLeaves);
  b.Field("rateArrives", rateArrives);
  b.Field("rankPulse", rankPulse);
  b.Field("shopMusicBounce", shopMusicBounce);
  b.Field("shopMusicAt", shopMusicAt);
  b.Field("rateLevels", rateLevels);
  b.Field("rateDelay", rateDelay);
  b.Field("videoDiamonds", videoDiamonds);
}

// Hands out just the created ones of these six, so the mission panel does not move a button that
// is gone, such as video after it was paid. Present and rank are not candidates.
std::vector<Node*> Finish::RoomButtons() const {
  std::vector<Node*> out;
  for (const auto* ref : {&buttons.restart, &buttons.more, &buttons.facebook, &buttons.rate, &buttons.video,
                          &buttons.share})
    if (Node* n = ref->Get(); n && n->states.create) out.push_back(n);
  return out;
}

void Finish::ShowDLVideo() {
  // A quarter of the screen height less 50: a height of 1920 gives 430.
  if (auto* ads = Ads()) ads->ShowDLVideo(0, engine::Input::screenHeight() / 4 - 50);
}

bool Finish::CustomShow() {
  // Leave() refuses while this is set, so a second visit would have no road out if it were not
  // cleared here.
  leaving_ = false;
  ShowEventAndDim([] {});
  Create(true);
  OnShow();
  const auto p = static_cast<AppState>(PreviousState());
  Counter* counter = RunCounter();
  if (missions) recipes.missions.Play(missions.Get());
  if (Quarno::Entities::Text* t = texts.score.Get()) {
    t->SetData(std::vector<int>{counter ? counter->values.score.current : 0});
    // After a REVIVE the score text and, below, its panel are put straight at their end places;
    // the other elements still play their entries.
    if (p == AppState::REVIVE)
      PlaceAtRest(t, recipes.scoreText);
    else
      recipes.scoreText.Play(t);
  }
  if (score) {
    if (p == AppState::REVIVE)
      PlaceAtRest(score.Get(), recipes.score);
    else
      recipes.score.Play(score.Get());
  }
  if (buttons.present) recipes.present.Play(buttons.present.Get());
  if (Quarno::Entities::Button* rank = buttons.rank.Get()) {
    // The pulse starts from the entry's end callback, so the two do not drive the button at the
    // same time. The callback tests a Ref because the button may be gone by then.
    engine::Ref<Quarno::Entities::Button> ref(rank);
    recipes.rank.Play(rank, [this, ref] {
      if (auto* r = ref.Get()) recipes.rankPulse.Play(r);
    });
  }
  if (buttons.restart) recipes.restart.Play(buttons.restart.Get());
  if (buttons.video) recipes.video.Play(buttons.video.Get());
  if (buttons.facebook) recipes.facebook.Play(buttons.facebook.Get());
  if (buttons.more) recipes.more.Play(buttons.more.Get());
  if (texts.btnRestart) {
    // Endless is tested first and gives BACK, in line with OnRestart, which then leads to the
    // board. Otherwise a win gives NEXT; a loss or no counter gives RESTART.
    const char* key = Endless() ? "BACK" : (counter && counter->win ? "NEXT" : "RESTART");
    texts.btnRestart->SetText(Tr(key));
  }
  // With rateLevels {3, 8}, a win with values.level at 8 queues the prompt and one at 7 does not.
  // CanShow() is asked when the delay is over, not here.
  if (counter && !Endless() && counter->win &&
      std::find(recipes.rateLevels.begin(), recipes.rateLevels.end(), counter->values.level) !=
          recipes.rateLevels.end()) {
    Tweener_Delay::Delay(this, recipes.rateDelay);
    Tweener_Misc::Finish(this, [] {
      if (Services::AppraiseManager::CanShow()) Services::AppraiseManager::ins.Open();
    });
    Sequence();
  }
  if (Node* deco = nodeShopMusic.Get()) {
    // The old bounce is stopped and the node put back first, so a repeated show does not start a
    // second loop from a displaced position.
    deco->StopTweens(false);
    Node_Position::SetPosition(deco, recipes.shopMusicAt.x, recipes.shopMusicAt.y);
    recipes.shopMusicBounce.Play(deco);
  }
  ShowDLVideo();
  return true;
}

// The music fade is queued for arrivals from LOSE, GAME or REVIVE. Coming back from another state,
// such as STORE, queues none here.
void Finish::OnShow() {
  SlopeScreen::OnShow();
  const auto p = static_cast<AppState>(PreviousState());
  if (p == AppState::LOSE || p == AppState::GAME || p == AppState::REVIVE) {
    Tweener_Misc::Finish(this, [this] { FadeInMenuMusic(false); });
    Sequence();
  }
}

bool Finish::CustomHide() {
  if (auto* ads = Ads()) ads->HideDLVideo();
  if (missions) recipes.missionsOut.Play(missions.Get());
  if (texts.score) recipes.scoreTextOut.Play(texts.score.Get());
  if (Node* s = score.Get()) {
    engine::Ref<Node> ref(s);
    recipes.scoreOut.Play(s, [ref] {
      if (Node* n = ref.Get()) n->Destroy(true);
    });
  }
  // The table points at the members, so nothing is copied. A button that is not created at this
  // moment plays no exit.
  const std::pair<const engine::Ref<Quarno::Entities::Button>*, const ScreenRecipe*> outs[] = {
      {&buttons.present, &recipes.presentOut},   {&buttons.restart, &recipes.restartOut},
      {&buttons.rate, &recipes.rateOut},         {&buttons.video, &recipes.videoOut},
      {&buttons.facebook, &recipes.facebookOut}, {&buttons.more, &recipes.moreOut},
      {&buttons.rank, &recipes.rankOut}};
  for (const auto& [button, recipe] : outs)
    if (Quarno::Entities::Button* b = button->Get(); b && b->states.create) recipe->Play(b);
  // Called once the exits have started: the hide ends after this delay, not through the exits' own
  // callbacks.
  EndAfterHideDelay();
  return true;
}

// Removes these nodes whether or not their exits ran to the end. The panel may already have been
// destroyed by scoreOut's callback.
void Finish::OnHide() {
  SlopeScreen::OnHide();
  if (missions) missions->Destroy(true);
  if (score) score->Destroy(true);
  for (const auto* ref : {&buttons.restart, &buttons.more, &buttons.facebook, &buttons.rate, &buttons.video,
                          &buttons.present})
    if (Node* n = ref->Get()) n->Destroy(true);
}

bool Finish::Leave() {
  if (leaving_ || !IsShown()) return false;
  // Set before the caller hides, so quick taps on two buttons cannot start two transitions.
  leaving_ = true;
  for (const auto* ref : {&buttons.restart, &buttons.more, &buttons.facebook, &buttons.rate, &buttons.video,
                          &buttons.present, &buttons.rank, &buttons.share})
    if (Quarno::Entities::Button* b = ref->Get()) b->SetInteractions(false);
  return true;
}

void Finish::OnRestart() {
  // Must come before Leave(): OnRank calls Leave() itself and would be refused if the road had
  // been taken here.
  if (Endless()) return OnRank();
  if (Leave()) Hide([this] { FadeToRestart(); });
}

void Finish::OnMore() {
  if (Endless()) return OnRank();
  if (Leave()) Hide([this] { FadeToMenu(); });
}

void Finish::OnRank() {
  if (!Leave()) return;
  // Asked for before the exits start, while the fade to the board waits for Hide's callback.
  if (Controller* app = Controller::Instance()) app->PerloadScene("Menu");
  Hide([this] { FadeToMergedScene(); });
}

void Finish::OnStore() {
  if (!Leave()) return;
  Hide([] {
    if (Controller* app = Controller::Instance()) app->ChangeState(AppState::STORE);
  });
}

void Finish::FadeToRestart() {
  FlashTransition([this] { RestartRun(); });
}

void Finish::FadeToMenu() {
  FlashTransition([this] { BackToMenu(); });
}

void Finish::RestartRun() {
  Controller* app = Controller::Instance();
  if (!app) return;
  SlopeController* slope = Slope();
  if (slope && slope->character) slope->character->Destroy(true);
  // Written directly, so ChangeState departs from FINISH whatever the state was before. ChangeBgm
  // is called while FINISH is set, ahead of the change to GAME.
  app->state = AppState::FINISH;
  if (Environment* env = Env()) env->ChangeBgm();
  app->ChangeState(AppState::GAME);
}

// Follows the steps of RestartRun, but resets the theme where that one changes the music.
void Finish::BackToMenu() {
  Controller* app = Controller::Instance();
  if (!app) return;
  SlopeController* slope = Slope();
  if (slope && slope->character) slope->character->Destroy(true);
  if (app->counter) app->counter->ResetTheme();
  app->state = AppState::FINISH;
  app->ChangeState(AppState::MENU);
}

void Finish::OnVideo() {
  if (leaving_) return;
  if (auto* ads = Ads()) ads->HideDLVideo();
  // The button is handed over before Pay(), which reports back through OnVideoResult.
  pay_.button = buttons.video;
  pay_.Pay(video, [this](bool earned) { OnVideoResult(earned); });
}

void Finish::OnVideoResult(bool earned) {
  if (!earned) return;  // the shake has played
  ShowDLVideo();
  SlopeController* slope = Slope();
  // With no slope, or a popup of another type, no reward popup opens, yet the button swap below
  // still runs.
  if (auto* popup = slope ? dynamic_cast<Quarno::Popups::CurrencyPromotion*>(slope->popups.currency.promotion.Get())
                          : nullptr)
    popup->Show(recipes.videoDiamonds);
  Quarno::Entities::Button* videoButton = buttons.video.Get();
  if (!videoButton || !videoButton->states.create) return;
  // Read before videoLeaves starts to move the button, because rate takes over this place.
  const float y = Node_Position::GetPositionY(videoButton);
  const float x = Node_Position::GetPositionX(videoButton);
  videoButton->SetInteractions(false);
  engine::Ref<Quarno::Entities::Button> ref(videoButton);
  recipes.videoLeaves.Play(videoButton, [ref] {
    if (auto* v = ref.Get()) v->Destroy(true);
  });
  // The result can arrive after a road was taken; no new button is then brought in among the
  // exits.
  if (Quarno::Entities::Button* rate = buttons.rate.Get(); rate && !leaving_) {
    rate->Create(true);
    Node_Color::SetFade(rate, 0.0);
    // Starts one move short of the video button's place: with y 120 and move.y 200 it begins at
    // -80, and the move ends at 120.
    Node_Position::SetPosition(rate, x, y - recipes.rateArrives.move.y);
    rate->SetInteractions(true);
    recipes.rateArrives.Play(rate);
  }
}

// Shows the more screen without Leave(), so leaving_ stays false and the other roads stay open.
void Finish::OnAd() {
  if (leaving_) return;
  if (auto* ads = Ads()) ads->HideDLVideo();
  SlopeController* slope = Slope();
  if (slope && slope->screens.more) slope->screens.more->Show();
}

void Finish::OnFacebook() {
  if (auto* ads = Ads()) ads->OpenFacebook();
}

void Finish::OnRate() { Services::AppraiseManager::ins.Open(); }

void Finish::OnWheel() {
  if (auto* ads = Ads()) ads->HideDLVideo();
}

namespace {
// The unlock reveal of `kind`, saving the run progress first.
void ShowUnlock(SlopeController* slope, Quarno::Popups::UnlockItemType kind) {
  if (auto* ads = Ads()) ads->HideDLVideo();
  auto* popup = slope ? dynamic_cast<Quarno::Popups::UnlockRandom*>(slope->popups.unlock.random.Get()) : nullptr;
  if (popup) popup->Show(kind, [] {}, true);
}
}  // namespace

void Finish::OnUnlock1() { ShowUnlock(Slope(), Quarno::Popups::UnlockItemType::BALL); }
void Finish::OnUnlock2() { ShowUnlock(Slope(), Quarno::Popups::UnlockItemType::PLATE); }

// pay_ and leaving_ are left out because they are set while the screen runs.
void Finish::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("score", score);
  b.Field("missions", missions);
  b.Field("nodeShopMusic", nodeShopMusic);
  b.Field("recipes", recipes);
  b.Field("video", video);
}

}  // namespace Quarno::Application::Screens

using Quarno::Application::Screens::Finish;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Finish);
ENGINE_REGISTER_METHOD(Finish, OnRestart);
ENGINE_REGISTER_METHOD(Finish, OnMore);
ENGINE_REGISTER_METHOD(Finish, OnRank);
ENGINE_REGISTER_METHOD(Finish, OnVideo);
ENGINE_REGISTER_METHOD(Finish, OnAd);
ENGINE_REGISTER_METHOD(Finish, OnFacebook);
ENGINE_REGISTER_METHOD(Finish, OnRate);
ENGINE_REGISTER_METHOD(Finish, OnStore);
ENGINE_REGISTER_METHOD(Finish, OnWheel);
ENGINE_REGISTER_METHOD(Finish, OnUnlock1);
ENGINE_REGISTER_METHOD(Finish, OnUnlock2);
ENGINE_REGISTER_METHOD(Finish, OnUpdateData);
