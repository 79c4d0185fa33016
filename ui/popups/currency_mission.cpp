/*
 * Plays the mission reward as a chain of tween callbacks. CustomShow reads the reward and queues
 * the panel's movement, whose steps call ShowReward and ShowCloseButton; the stage's reveal leads
 * to BurstReward, which credits the counter, saves and advances the mission. OnClose hides the
 * popup through CustomHide and requests the next app state from the hide callback. The credited
 * flag and the stored reward tie these steps to one opening.
 */
#include "ui/popups/currency_mission.h"

#include "app/controller.h"
#include "app/run/elements.h"
#include "data/counter.h"
#include "data/game_data_dao.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Popups {

using Application::AppState;
using R = PopupRecipes;

void CurrencyMission::Buttons::Bind(engine::FieldBinder& b) { b.Field("close", close); }

void CurrencyMission::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("text", text);
  b.Field("mission", mission);
  b.Field("stage", stage);
}

namespace {
// Without an app, tasks or a current mission the reward is 0, and the popup still plays through.
int CurrentReward() {
  Application::Controller* app = Application::Controller::Instance();
  TaskBiz* tasks = app ? app->taskBiz.get() : nullptr;
  return tasks && tasks->mission ? tasks->mission->values.currency : 0;
}
}  // namespace

bool CurrencyMission::CustomShow() {
  Create(true);
  OnShow();
  credited = false;
  // Read once and kept, because BurstReward later advances the mission; the text and the credit
  // therefore use the same amount.
  reward = CurrentReward();
  stage.Flash();
  if (Entities::Text* t = text.Get()) t->SetData(std::vector<int>{reward});
  if (Node* panel = mission.Get()) {
    panel->Create(true);
    Node_Color::SetFade(panel, 0);
    Node_Position::SetPosition(panel, 0, -200);
    Tweener_Delay::Delay(panel, 0.4);
    R::OutElastic(Tweener_Color::Fade(panel, 1, 1));
    // Ends the fade's sequence, so the tweens queued after it form a second one that runs
    // alongside.
    panel->Sequence();
    Tweener_Delay::Delay(panel, 0.4);
    R::OutElastic(Tweener_Move::Move(panel, 1, 0, 0));
    // The 0.4 s delay and the 1 s move to the centre put this at 1.4 s; the next 1 s move puts
    // ShowCloseButton at 2.4 s.
    Tweener_Misc::Finish(panel, [this] { ShowReward(); });
    R::OutElastic(Tweener_Move::Move(panel, 1, 0, -400));
    Tweener_Misc::Finish(panel, [this] { ShowCloseButton(); });
    panel->Sequence();
  }
  return true;
}

void CurrencyMission::ShowReward() {
  stage.Reveal([this] { BurstReward(); });
}

void CurrencyMission::BurstReward() {
  Application::SlopeController* c = controller.Get();
  Application::Entities::Elements* elements = c ? c->elements.Get() : nullptr;
  stage.Burst(elements ? elements->currency.Get() : nullptr);
  // The guard covers the credit and the mission's advance together, so a repeated burst in one
  // opening replays only the icons and the sound.
  if (!credited) {
    credited = true;
    Application::Controller& app = Application::Controller::Get();
    if (app.counter) {
      app.counter->AddCurrency(reward);
      app.counter->Save();
    }
    if (app.dao) app.dao->Save();
    // The mission advances with the credit (and TaskBiz saves it), so the reward is never offered twice.
    if (app.taskBiz) app.taskBiz->NextMission();
  }
  stage.PlaySound();
}

void CurrencyMission::ShowCloseButton() {
  Entities::Button* close = buttons.close.Get();
  if (!close) return;
  close->Create(true);
  Node_Color::SetFade(close, 0);
  Node_Scale::SetScale(close, 1);
  Node_Position::SetPosition(close, 0, 300);
  // Taps stay off until the 0.6 s fade ends, so the half-visible button cannot close the popup.
  close->SetInteractions(false);
  R::OutElastic(Tweener_Color::Fade(close, 0.6, 1));
  Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); });
  close->Sequence();
}

void CurrencyMission::OnClose() {
  Hide([] { Application::Controller::Get().ChangeState(AppState::FINISH); });
}

bool CurrencyMission::CustomHide() {
  stage.Close();
  R::FadeOut(mission.Get(), 0, false);
  R::ButtonOut(buttons.close.Get(), 0, -100);
  // The half second lets the panel and the button fade out before the hide is reported as
  // finished.
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
  return true;
}

void CurrencyMission::OnDestroyed() {
  SlopePopup::OnDestroyed();
  // Teardown can come in the middle of the animation, so icons, panel and decorations are put away
  // here without waiting for CustomHide.
  stage.ReleaseIcons();
  for (Node* n : {mission.Get(), stage.currency.Get(), stage.decoration1.Get(), stage.decoration2.Get()})
    if (n) n->Destroy(true);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyMission);

}  // namespace Quarno::Popups
