/*
 * Shows a diamond reward, credits it once per showing and serves further requests one after
 * another. Request fixes the amount and opens the popup, CustomShow starts the stage, and the
 * stage's callback runs the burst and the credit. Closing goes through CustomHide and, half a
 * second later, OnHideFinished, which opens the next queued reward. The derived popups add their
 * own buttons or title through OpenExtras and CloseExtras, and the present popup can also replace
 * itself with a second present after a paid video.
 */
#include "ui/popups/currency_reward.h"

#include "data/app_context.h"
#include "data/game_data_dao.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/widgets/display_currency.h"

namespace Quarno::Popups {

using R = PopupRecipes;

/* CurrencyReward */

void CurrencyReward::Bind(engine::FieldBinder& b) {
  MergedPopup::Bind(b);
  b.Field("stage", stage);
  b.Field("text", text);
  b.Field("displayCurrency", displayCurrency);
  b.Field("fixedAmount", fixedAmount);
  b.Field("credit", credit);
  b.Field("burstIcons", burstIcons);
  b.Field("autoHide", autoHide);
}

void CurrencyReward::Request(int amount, Action action) {
  if (IsShown()) {
    pending_.push_back({amount, std::move(action)});
    return;
  }
  // A fixedAmount of 0 or more overrides the request: with 20 set, a request for 50 shows and pays
  // 20; with -1 it shows and pays 50.
  value = fixedAmount >= 0 ? fixedAmount : amount;
  Popup::Show(std::move(action));
}

bool CurrencyReward::CustomShow() {
  Create(true);
  OnShow();
  // Cleared before the stage opens, so that each showing can credit once.
  credited_ = false;
  if (Entities::Text* t = text.Get()) t->SetData(std::vector<int>{value});
  OpenExtras();
  // Without burst and credit the stage gets no callback, so OnShowFinished does not run from here.
  // The explicit std::function gives both arms of the conditional a common type.
  stage.Open(burstIcons || credit ? std::function<void()>([this] { OnShowFinished(); }) : nullptr);
  if (autoHide > 0 && AutoHides())
    Sequence({Tweener_Delay::Delay(this, autoHide), Tweener_Misc::Finish(this, [this] { Hide(); })});
  return true;
}

void CurrencyReward::OnShowFinished() {
  if (burstIcons) {
    Application::Widgets::DisplayCurrency* bar = displayCurrency.Get();
    stage.Burst(bar ? bar->poolImgDiamond.Get() : nullptr);
  }
  if (credit && !credited_) {
    // Set before the call, so a repeated OnShowFinished during the same showing does not pay
    // again.
    credited_ = true;
    Credit(value);
  }
  stage.PlaySound();
}

void CurrencyReward::Credit(int amount) {
  GameDataDao* dao = AppContext::Get().Dao();
  if (!dao) return;
  dao->AddDiamond(amount);
  dao->NotifyDiamondChange();
  dao->Save();
}

bool CurrencyReward::CustomHide() {
  stage.Close();
  CloseExtras();
  // The exit animations have this half second to play; the VIP title, for one, needs 0.1 + 0.3 =
  // 0.4 s.
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
  return true;
}

void CurrencyReward::CleanUp() { stage.ReleaseIcons(); }

void CurrencyReward::OnHideFinished() {
  // The base step has to come first: while IsShown() still holds, Request would only put the entry
  // back at the end of the queue.
  MergedPopup::OnHideFinished();
  if (pending_.empty()) return;
  // Takes one entry per closing, oldest first; the rest wait for the next closing.
  Pending next = std::move(pending_.front());
  pending_.pop_front();
  Request(next.amount, std::move(next.action));
}

/* CurrencyPresent */

void CurrencyPresent::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("action", action);
  b.Field("close", close);
}

void CurrencyPresent::Bind(engine::FieldBinder& b) {
  CurrencyReward::Bind(b);
  b.Field("buttons", buttons);
  b.Field("video", video);
  b.Enum("type", type, {"NONE", "FIRST", "SECOND"});
}

void CurrencyPresent::Show(PresentKind kind) {
  if (IsShown()) return;  // one present at a time: the present button opens it once per present
  // Set before Request, because OpenExtras and AutoHides read the type while the popup opens. The
  // requested amount is 0, so the amount paid comes from fixedAmount.
  type = kind;
  Request(0, nullptr);
}

void CurrencyPresent::OpenExtras() {
  doubled_ = false;
  pay_.button = buttons.action;
  if (type != PresentKind::FIRST) return;
  if (Entities::Button* v = buttons.action.Get()) {
    v->Create(true);
    Node_Position::SetPosition(v, 0, 280);
    Node_Color::SetFade(v, 0);
    Node_Scale::SetScale(v, 1);
    v->SetInteractions(true);
    // Move and fade are two separate chains with the same 1.5 s delay, so they run side by side:
    // the button rises from 280 to 480 while it appears.
    Tweener_Delay::Delay(v, 1.5);
    R::OutElastic(Tweener_Move::MoveBy(v, 0.6, 0, 200));
    v->Sequence();
    Tweener_Delay::Delay(v, 1.5);
    R::OutElastic(Tweener_Color::Fade(v, 0.6, 1));
    v->Sequence();
  }
  if (Entities::Button* c = buttons.close.Get()) {
    c->Create(true);
    Node_Position::SetPosition(c, 0, 230);
    Node_Color::SetFade(c, 0);
    Node_Scale::SetScale(c, 1);
    // The close button takes taps only once its fade has ended, 2 + 0.6 = 2.6 s after opening.
    c->SetInteractions(false);
    Tweener_Delay::Delay(c, 2);
    R::OutElastic(Tweener_Color::Fade(c, 0.6, 1));
    Tweener_Misc::Finish(c, [c] { c->SetInteractions(true); });
    c->Sequence();
  }
}

bool CurrencyPresent::AutoHides() const { return type != PresentKind::FIRST; }

void CurrencyPresent::OnAction() {
  if (doubled_ || type != PresentKind::FIRST || !IsShown()) return;
  // The video's result can arrive much later, so the callback goes through a Ref and drops the
  // result if the popup is no longer there.
  engine::Ref<CurrencyPresent> self(this);
  pay_.Pay(video, [self](bool paid) {
    if (CurrencyPresent* p = self.Get()) p->OnVideoResult(paid);
  });
}

void CurrencyPresent::OnVideoResult(bool earned) {
  // Only the first paid result of this present opens the second one.
  if (!earned || doubled_ || type != PresentKind::FIRST || !IsShown()) return;
  doubled_ = true;
  // Takes the first present down directly instead of through Hide, with no closing animation. It
  // must be down before the next call, since Show ignores requests while the popup is shown.
  Destroy(true);
  OnHide();
  Show(PresentKind::SECOND);
}

void CurrencyPresent::OnClose() { Hide([] {}); }

void CurrencyPresent::CloseExtras() {
  if (type != PresentKind::FIRST) return;
  R::ButtonOut(buttons.close.Get(), 0, -100);
  R::ButtonOut(buttons.action.Get(), 0.1, -100);
}

void CurrencyPresent::CleanUp() {
  CurrencyReward::CleanUp();
  if (Entities::Button* v = buttons.action.Get()) v->Destroy(true);
  if (Entities::Button* c = buttons.close.Get()) c->Destroy(true);
}

/* CurrencyPromotion */

void CurrencyPromotion::Show(int amount, Action action) { Request(amount, std::move(action)); }

/* CurrencyVip */

void CurrencyVip::Bind(engine::FieldBinder& b) {
  CurrencyReward::Bind(b);
  b.Field("txtTitle", txtTitle);
}

void CurrencyVip::Show(int amount) { Request(amount, nullptr); }

void CurrencyVip::OpenExtras() {
  Node* title = txtTitle.Get();
  if (!title) return;
  // The title waits at 100, drops by 450 to -350 within 0.8 s of opening, and CloseExtras moves it
  // back up by the same 450.
  Node_Position::SetPosition(title, 0, 100);
  title->Sequence({Tweener_Delay::Delay(title, 0.4), Tweener_Move::MoveBy(title, 0.4, 0, -450)});
}

void CurrencyVip::CloseExtras() {
  Node* title = txtTitle.Get();
  if (!title) return;
  title->Sequence({Tweener_Delay::Delay(title, 0.1), Tweener_Move::MoveBy(title, 0.3, 0, 450)});
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyReward);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyPresent);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyPromotion);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyVip);
ENGINE_REGISTER_METHOD(Quarno::Popups::CurrencyPresent, OnAction);

}  // namespace Quarno::Popups
