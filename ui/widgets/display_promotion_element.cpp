/*
 * Drives one day cell of the check-in calendar. SetItem turns the day's flags into a state, and
 * SetState stores it and runs the matching look method, which also decides whether the cell takes
 * taps. A tap on a CURRENT cell records the check-in, moves the cell to COMPLETE, shows the reward
 * and tells the surrounding layer by method name.
 */
#include "ui/widgets/display_promotion_element.h"

#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "data/promotion_item.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/text.h"
#include "ui/widgets/board_popups.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayPromotionElement);

namespace Quarno::Application::Widgets {

void DisplayPromotionElement::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("txtNum", txtNum);
  b.Field("txtDay", txtDay);
  b.Field("imgNext", imgNext);
  b.Field("imgToday", imgToday);
  b.Field("imgCoin", imgCoin);
  b.Field("layer", layer);
  b.Field("index", index);
  b.Field("claimedTint", claimedTint);
  b.Field("dayColor", dayColor);
  b.Field("numColor", numColor);
  b.Field("todayNumColor", todayNumColor);
}

void DisplayPromotionElement::OnCreate() {
  Button::OnCreate();
  doubled = false;
}

void DisplayPromotionElement::SetItem(PromotionItem* day) {
  item = day;
  // A null day clears the item but leaves the last state and look in place.
  if (!item) return;
  if (auto* t = txtNum.Get()) t->SetText(std::to_string(item->num));
  // The claimed flag is tested first, so a day with both flags set shows as COMPLETE and cannot be
  // claimed again.
  if (item->checkedIn) {
    SetState(PromotionDayState::COMPLETE);
  } else if (item->checkInOpen) {
    SetState(PromotionDayState::CURRENT);
  } else {
    SetState(PromotionDayState::NORMAL);
  }
}

void DisplayPromotionElement::SetState(PromotionDayState s) {
  // Tweens still running on the cell are stopped before the new look is applied.
  StopTweens(false);
  lastState = state;
  state = s;
  switch (s) {
    case PromotionDayState::NORMAL: OnNormal(); break;
    case PromotionDayState::CURRENT: OnCurrent(); break;
    case PromotionDayState::COMPLETE: OnComplete(); break;
    case PromotionDayState::NONE: break;
  }
}

namespace {
void Show(Node* n, bool on) {
  if (n) on ? (void)n->Create(true) : n->Destroy(true);
}
}  // namespace

void DisplayPromotionElement::OnNormal() {
  SetInteractions(false);
  Show(imgToday.Get(), false);
  Show(imgNext.Get(), true);
  if (Node* n = imgCoin.Get()) Node_Color::SetColor(n, 1, 1, 1, 1);
  if (Node* n = txtDay.Get()) Node_Color::SetColor(n, dayColor);
  if (Node* n = txtNum.Get()) Node_Color::SetColor(n, numColor);
}

void DisplayPromotionElement::OnCurrent() {
  SetInteractions(true);
  Show(imgNext.Get(), false);
  Show(imgToday.Get(), true);
  if (Node* n = imgCoin.Get()) Node_Color::SetColor(n, 1, 1, 1, 1);
  if (Node* n = txtDay.Get()) Node_Color::SetColor(n, dayColor);
  if (Node* n = txtNum.Get()) Node_Color::SetColor(n, todayNumColor);
}

void DisplayPromotionElement::OnComplete() {
  SetInteractions(false);
  Show(imgNext.Get(), false);
  Show(imgToday.Get(), false);
  // The casts give the list a single element type, Node*, since two of the entries are Text
  // pointers.
  for (Node* n : {imgCoin.Get(), static_cast<Node*>(txtDay.Get()), static_cast<Node*>(txtNum.Get())})
    if (n) Node_Color::SetColor(n, claimedTint);
}

int DisplayPromotionElement::Amount() const {
  // A day worth 50 gives 50, or 100 when doubled; with no item the amount is 0.
  const int num = item ? item->num : 0;
  return doubled ? num * 2 : num;
}

void DisplayPromotionElement::CallLayer(const char* method) {
  engine::HandlerCall call;
  // The layer's method is called by name through its game object, so the cell does not depend on
  // the popup's class.
  call.target = layer.Get() ? layer->gameObject() : nullptr;
  call.method = method;
  call.Invoke();
}

void DisplayPromotionElement::OnPointerClick() {
  Button::OnPointerClick();
  // One claim per day: only today's cell pays, and only once.
  if (state != PromotionDayState::CURRENT) return;
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->CheckIn();
  if (item) item->checkedIn = true;
  const int amount = Amount();
  // The state leaves CURRENT before the popup and the layer are called, so another tap stops at
  // the test above.
  SetState(PromotionDayState::COMPLETE);
  // Days 0 to 5 show the reward and then send OnCheckIn to the layer. Day 6 ends the calendar, so
  // the layer is told to close first and the reward is shown after that.
  if (index < lastDay) {
    BoardPopups::DiamondReward(controller.Get(), amount);
    CallLayer("OnCheckIn");
  } else {
    CallLayer("OnClose");
    BoardPopups::DiamondReward(controller.Get(), amount);
  }
}

}  // namespace Quarno::Application::Widgets
