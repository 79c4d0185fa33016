/*
 * Offers to continue a run and turns the answer into the next game state. The offer_ field guards
 * the flow: CustomShow opens it, OnAction accepts, Decline declines and OnHide closes it, so a tap
 * or the end of the countdown counts only while it is OPEN. Accepting leads to ReviveRun, through
 * a video or directly at vipLv 3, and declining leads to AfterReviveDeclined. Both follow-ups are
 * passed to Hide as callbacks.
 */
#include "ui/screens/revive.h"

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/character.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/node_progress.h"
#include "framework/node_rotation.h"
#include "framework/sound.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Screens {

namespace {
void SetInteractive(const engine::Ref<Quarno::Entities::Button>& b, bool on) {
  if (auto* button = b.Get()) button->SetInteractions(on);
}
}  // namespace

void Revive::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("action", action);
  b.Field("action1", action1);
  b.Field("close", close);
}

void Revive::Texts::Bind(engine::FieldBinder& b) {
  b.Field("score", score);
  b.Field("decoration", decoration);
  b.Field("desc2", desc2);
}

void Revive::Audio::Bind(engine::FieldBinder& b) { b.Field("revive", revive); }

void Revive::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("scoreText", scoreText);
  b.Field("decoration", decoration);
  b.Field("desc2", desc2);
  b.Field("score", score);
  b.Field("action", action);
  b.Field("close", close);
  b.Field("rays", rays);
  b.Field("ring", ring);
  b.Field("raysSpin", raysSpin);
  // Unlike its neighbours this is not a recipe but a duration: CustomShow uses it as the time the
  // ring takes to drain.
  b.Field("countdown", countdown);
  b.Field("captionsOut", captionsOut);
  b.Field("closeOut", closeOut);
  b.Field("actionOut", actionOut);
}

bool Revive::CustomShow() {
  // Set before any recipe starts, because the callbacks at the end of the show do nothing unless
  // the offer is OPEN.
  offer_ = Offer::OPEN;
  ShowEventAndDim();
  Create(true);
  OnShow();
  if (audio.revive) Quarno::Audio::Sound::Play(audio.revive.Get());
  Controller* app = Controller::Instance();
  Counter* counter = app ? app->counter.get() : nullptr;
  if (Quarno::Entities::Text* t = texts.score.Get()) {
    // With no counter the score is shown as 0.
    t->SetData(std::vector<int>{counter ? counter->values.score.current : 0});
    recipes.scoreText.Play(t);
  }
  if (texts.decoration) recipes.decoration.Play(texts.decoration.Get());
  if (texts.desc2) recipes.desc2.Play(texts.desc2.Get());
  if (score) recipes.score.Play(score.Get());
  if (buttons.action) recipes.action.Play(buttons.action.Get());
  if (buttons.close) recipes.close.Play(buttons.close.Get(), [this] { OnShowFirstDone(); });
  if (Node* rays = decoration1.Get()) {
    Node_Rotation::SetRotation(rays, 0.0, 0.0, 0.0);
    recipes.rays.Play(rays);
    recipes.raysSpin.Play(rays);
  }
  SetInteractive(buttons.action1, true);
  if (Node* ring = decoration2.Get()) {
    // The ring starts full at 1.0, also after an earlier show drained it. The delay, the drain to
    // 0 and the final callback below queue up until Sequence starts them, so OnShowSecondDone runs
    // only if nothing stops the ring first.
    Node_Progress::SetProgress(ring, 1.0);
    recipes.ring.Play(ring);
    // The drain starts when the ring's fade-in ends.
    Tweener_Delay::Delay(ring, recipes.ring.Length());
    Tweener_Progress::Progress(ring, recipes.countdown, 0.0);
    Tweener_Misc::Finish(ring, [this] { OnShowSecondDone(); });
    ring->Sequence();
  }
  // Exactly one of the two nodes is meant to show: nodeVip at vipLv 3, nodeAd at other levels or
  // with no counter. OnAction tests the same value to skip the video, so both tests must change
  // together.
  const bool vip = counter && counter->values.vipLv == 3;
  if (Node* n = nodeVip.Get()) vip ? (void)n->Create(true) : n->Destroy(true);
  if (Node* n = nodeAd.Get()) vip ? n->Destroy(true) : (void)n->Create(true);
  return true;
}

void Revive::OnShowFirstDone() {
  // The close button wakes 2.6 s after the show, unless the player has already chosen.
  if (offer_ == Offer::OPEN) SetInteractive(buttons.close, true);
}

void Revive::OnShowSecondDone() {
  // An answer given before the ring ran out has already moved offer_ on, and it stands. Otherwise
  // running out of time takes the same path as the close button.
  if (offer_ != Offer::OPEN) return;
  SetInteractive(buttons.action, false);
  SetInteractive(buttons.action1, false);
  OnClose();
}

void Revive::OnAction() {
  if (offer_ != Offer::OPEN) return;
  // Set before anything else, so a second tap or a decline during the video is ignored.
  offer_ = Offer::ACCEPTED;
  // Stopping the ring also drops the callback queued behind the drain, so the countdown does not
  // run on behind the video.
  if (decoration2) decoration2->StopTweens(false);
  SetInteractive(buttons.close, false);
  SetInteractive(buttons.action1, false);
  Controller* app = Controller::Instance();
  if (app && app->counter && app->counter->values.vipLv == 3) {
    SetInteractive(buttons.action, false);
    // No payment at this level: the run resumes as soon as the screen has hidden.
    Hide([this] { ReviveRun(); });
    return;
  }
  pay_.button = buttons.action;
  pay_.Pay(video, [this](bool earned) { OnVideoResult(earned); });
}

void Revive::OnVideoResult(bool earned) {
  if (earned) {
    Hide([this] { ReviveRun(); });
  } else {
    // A refused video counts as declining (the shake has played).
    offer_ = Offer::OPEN;
    // This gets past the guard in Decline only because offer_ has just gone back to OPEN. Left at
    // ACCEPTED, the screen would stay up with its close button disabled.
    OnClose();
  }
}

void Revive::OnClose() { Decline(); }

// Shared end of the close button, the countdown and a refused video. The change of offer_ lets
// only the first of them through, so Hide and its follow-up are started once.
void Revive::Decline() {
  if (offer_ != Offer::OPEN) return;
  offer_ = Offer::DECLINED;
  if (decoration2) decoration2->StopTweens(false);
  SetInteractive(buttons.action, false);
  SetInteractive(buttons.action1, false);
  SetInteractive(buttons.close, false);
  Hide([this] { AfterReviveDeclined(); });
}

void Revive::ReviveRun() {
  Controller* app = Controller::Instance();
  SlopeController* slope = Slope();
  if (!app) return;
  Entities::Character* ball = slope ? slope->character.Get() : nullptr;
  // The ball's z is recorded before the environment is reset and the state goes back to GAME;
  // without a ball it is recorded as 0.
  if (app->counter) app->counter->AddRevive(ball ? ball->transform()->position().z : 0.0f);
  if (Environment* env = Env()) env->Reset();
  app->ChangeState(AppState::GAME);
}

void Revive::AfterReviveDeclined() {
  Controller* app = Controller::Instance();
  if (!app) return;
  Mission* mission = app->taskBiz ? app->taskBiz->mission.get() : nullptr;
  SlopeController* slope = Slope();
  // A completed mission shows its popup and returns without changing the state. FINISH is set here
  // in the other cases, such as an unfinished mission or no popup bound.
  if (mission && mission->state == MissionState::COMPLETE && slope && slope->popups.currency.mission) {
    slope->popups.currency.mission->Show();
    return;
  }
  app->ChangeState(AppState::FINISH);
}

bool Revive::CustomHide() {
  for (Node* n : {static_cast<Node*>(texts.decoration.Get()), static_cast<Node*>(texts.desc2.Get()),
                  decoration1.Get(), decoration2.Get()}) {
    if (!n) continue;
    // Entry tweens and the rays' spin would otherwise go on running against the exit recipe on the
    // same node.
    n->StopTweens(false);
    recipes.captionsOut.Play(n);
  }
  if (buttons.close) recipes.closeOut.Play(buttons.close.Get());
  if (buttons.action) recipes.actionOut.Play(buttons.action.Get());
  if (audio.revive) Quarno::Audio::Sound::Stop(audio.revive.Get());
  EndAfterHideDelay();
  return true;
}

void Revive::OnHide() {
  SlopeScreen::OnHide();
  // From here the guards in OnAction, Decline and both show callbacks reject late calls until the
  // next CustomShow.
  offer_ = Offer::CLOSED;
  if (score) score->Destroy(true);
  if (buttons.action) buttons.action->Destroy(true);
  if (buttons.close) buttons.close->Destroy(true);
}

void Revive::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("score", score);
  b.Field("decoration1", decoration1);
  b.Field("decoration2", decoration2);
  b.Field("nodeVip", nodeVip);
  b.Field("nodeAd", nodeAd);
  b.Field("audio", audio);
  b.Field("recipes", recipes);
  b.Field("video", video);
}

}  // namespace Quarno::Application::Screens

using Quarno::Application::Screens::Revive;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Revive);
ENGINE_REGISTER_METHOD(Revive, OnAction);
// Decline is not registered itself; the scene reaches it through this name.
ENGINE_REGISTER_METHOD(Revive, OnClose);
