/*
 * Runs a calendar that steps through days 1 to 7 and animates the screen around it. CustomShow
 * calls OnShow, where AdvanceDay settles the day from two stored values before the cells are
 * created. OnClick, or an earned video through OnDouble and OnVideoResult, clicks the cells in the
 * CURRENT state. OnComplete swaps the double button for the close button, and CustomHide slides
 * the background away before destroying the screen.
 */
#include "ui/screens/promotion.h"

#include "app/controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/widgets/display_promotion_element.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Promotion);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Promotion, OnClick);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Promotion, OnDouble);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Promotion, OnComplete);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Promotion, OnClose);

namespace Quarno::Application::Screens {

using Widgets::PromotionDayState;

void Promotion::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("close", close);
  b.Field("btnDouble", btnDouble);
}

void Promotion::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("background", background);
  b.Field("elements", elements);
  b.Field("doubleIn", doubleIn);
  b.Field("closeIn", closeIn);
  b.Field("closeOut", closeOut);
  b.Field("video", video);
}

bool Promotion::State() { return Times::HoursElapsedSince(timeKey, 24); }

int Promotion::AdvanceDay() {
  int day = Storage::GetInt(indexKey, 0);
  // Too early to move on: nothing is written, so reopening the screen gives the same day. A
  // missing index reads as 0 and is returned as 1.
  if (!State()) return day < 1 ? 1 : day;
  // Tested before the stamp is overwritten, since the length of the gap is lost afterwards. With
  // day 3 stored, a gap of 30 hours gives day 4 and one of 50 hours gives day 1.
  const bool restart = Times::HoursElapsedSince(timeKey, 48);
  Storage::SetInt(timeKey, Times::DayFirstSecond());
  day = restart ? 1 : day + 1;
  // Day 7 moves on to 8, which wraps to 1.
  if (day > days) day = 1;
  Storage::SetInt(indexKey, day);
  Storage::Save();
  return day;
}

namespace {
float ControllerWidth(const SlopeScreen& s) {
  if (auto* c = s.Slope()) return c->GetWidth();
  return 1080;
}
float ControllerHeight(const SlopeScreen& s) {
  if (auto* c = s.Slope()) return c->GetHeight();
  return 1920;
}
}  // namespace

bool Promotion::CustomShow() {
  if (Node* dim = Dim()) dim->Sequence({Tweener_Color::Fade(dim, 0.5, 1)});
  Create(true);
  OnShow();
  if (Node* bg = background.Get()) {
    // An earlier hide may still be playing on this node, and its last step would destroy the
    // screen just shown. That hide also faded the background to 0, hence the reset to 1 below.
    bg->StopTweens(false);
    bg->Create(true);
    Node_Color::SetFade(bg, 1);
    Node_Position::SetPosition(bg, ControllerWidth(*this), 0);
    auto m = Tweener_Move::Move(bg, 1, 0, 0, 0);
    m.SetEase(engine::Ease::OutElastic, 0, 0.6f);
    bg->Sequence({m});
  }
  return true;
}

void Promotion::OnShow() {
  SlopeScreen::OnShow();
  index = AdvanceDay();
  for (auto& e : elements)
    if (auto* el = e.Get()) el->Create(true);
  doubleIn.Play(buttons.btnDouble.Get());
}

void Promotion::OnClick() {
  for (auto& e : elements)
    if (auto* el = e.Get(); el && el->GetState() == PromotionDayState::CURRENT) el->Click();
}

void Promotion::OnDouble() {
  if (videoPay_.busy()) return;
  videoPay_.button = buttons.btnDouble;
  // A copy, so the forced VIDEO kind and the fallback names do not alter the scene's own setting.
  Widgets::Payment pay = video;
  pay.kind = Widgets::Payment::Kind::VIDEO;
  if (pay.placement.empty()) pay.placement = "doublePromotion";
  if (pay.report.empty()) pay.report = "promotion";
  // The video can end after the screen is gone; the reference is then empty and the result is
  // dropped.
  engine::Ref<Promotion> self(this);
  videoPay_.Pay(pay, [self](bool earned) {
    if (auto* s = self.Get()) s->OnVideoResult(earned);
  });
}

void Promotion::OnVideoResult(bool earned) {
  if (!earned) return;
  for (auto& e : elements)
    if (auto* el = e.Get(); el && el->GetState() == PromotionDayState::CURRENT) {
      // Has to come before Click, so that the click already finds the cell marked as doubled.
      el->doubled = true;
      el->Click();
    }
}

void Promotion::OnComplete() {
  if (Node* bg = background.Get()) {
    auto m = Tweener_Move::Move(bg, 1, 0, 100, 0);
    m.SetEase(engine::Ease::OutElastic, 0, 0.6f);
    bg->Sequence({Tweener_Delay::Delay(bg, 3), m});
  }
  if (auto* b = buttons.btnDouble.Get()) b->Destroy(true);
  closeIn.Play(buttons.close.Get());
}

void Promotion::OnHide() {
  SlopeScreen::OnHide();
  for (auto& e : elements)
    if (auto* el = e.Get()) el->Destroy(true);
}

bool Promotion::CustomHide() {
  // Called at the start of the exit, so the cells disappear before the background moves.
  OnHide();
  engine::Ref<Promotion> self(this);
  if (Node* bg = background.Get()) {
    // The fade has its own sequence and does not hold up the slide; Destroy waits for the slide to
    // end.
    bg->Sequence({Tweener_Color::Fade(bg, 0.5, 0)});
    auto m = Tweener_Move::Move(bg, 1, 0, ControllerHeight(*this), 0);
    m.SetEase(engine::Ease::OutElastic, 0, 0.6f);
    bg->Sequence({m, Tweener_Misc::Finish(bg, [self] {
                    if (auto* s = self.Get()) s->Destroy(true);
                  })});
  } else {
    Destroy(true);
  }
  closeOut.Play(buttons.close.Get());
  return true;
}

}  // namespace Quarno::Application::Screens
