/*
 * Runs the daily check-in calendar: it fills the day cells from the game config and lets the
 * player take today's prize plainly or doubled for a video. Both ways meet in TakeToday, which
 * clicks the current cell, so the cell does the granting. Settle marks the visit as used before
 * the prize is taken, and closing_ keeps the popup from closing twice.
 */
#include "ui/popups/promotion_layer.h"

#include "board/parking_manager.h"
#include "data/game_config.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "ui/widgets/display_promotion_element.h"

namespace Quarno::Popups {

using Application::Widgets::DisplayPromotionElement;
using Application::Widgets::PromotionDayState;

void PromotionLayer::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnGet", btnGet);
  b.Field("btnFree", btnFree);
}

void PromotionLayer::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("nodeHasCheckIn", nodeHasCheckIn);
  b.Field("elements", elements);
  b.Field("video", video);
}

void PromotionLayer::BeforeOpening() {
  if (Board::ParkingManager* p = Parking()) p->InitDaily();
}

void PromotionLayer::OnShow() {
  // Cleared on every showing; left set from the last closing, it would make OnClose return at
  // once.
  closing_ = false;
  BoardPayingPopup::OnShow();
}

void PromotionLayer::OnClose() {
  // A seventh day's cell closes the calendar itself; the take that clicked it must not close it again.
  if (closing_ || !IsShown()) return;
  closing_ = true;
  BoardPayingPopup::OnClose();
}

// Stops at the shorter of cells and configured days. Without a board the day counts as not taken,
// so both buttons are shown and the mark is hidden.
void PromotionLayer::Refresh() {
  auto& days = GameConfig::GetInstance()->promotionList;
  for (size_t i = 0; i < elements.size() && i < days.size(); ++i)
    if (DisplayPromotionElement* cell = elements[i].Get()) cell->SetItem(&days[i]);
  Board::ParkingManager* p = Parking();
  const bool taken = p && p->HasTodyCheckIn();
  for (Node* n : {static_cast<Node*>(buttons.btnGet.Get()), static_cast<Node*>(buttons.btnFree.Get())}) {
    if (!n) continue;
    if (taken)
      n->Destroy(true);
    else
      n->Create(true);
  }
  if (Node* mark = nodeHasCheckIn.Get()) {
    if (taken)
      mark->Create(true);
    else
      mark->Destroy(true);
  }
}

void PromotionLayer::TakeToday(bool doubled) {
  for (size_t i = 0; i < elements.size(); ++i) {
    DisplayPromotionElement* cell = elements[i].Get();
    if (!cell || cell->GetState() != PromotionDayState::CURRENT) continue;
    index = static_cast<int>(i);
    // Doubling is set before the click, and set to false as well, so a value from an earlier take
    // cannot linger.
    cell->SetDouble(doubled);
    cell->OnPointerClick();
  }
}

// Refused while a video is being paid or after a take, so one visit cannot give both the plain and
// the doubled prize.
void PromotionLayer::OnGet() {
  if (!IsShown() || Settled() || Paying()) return;
  Settle();
  TakeToday(false);
  OnClose();
}

void PromotionLayer::OnVideo() {
  if (!IsShown() || Settled() || Paying()) return;
  // Settle waits for an earned video: a failed one leaves the visit unsettled, and the player can
  // still take the plain prize or try again.
  Pay(buttons.btnFree.Get(), video, [this](bool earned) {
    if (!earned) return;  // the shake; the calendar stays open
    Settle();
    TakeToday(true);  // days 1 to 6 refresh the calendar, day 7 closes it
  });
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::PromotionLayer);
ENGINE_REGISTER_METHOD(Quarno::Popups::PromotionLayer, OnGet);
ENGINE_REGISTER_METHOD(Quarno::Popups::PromotionLayer, OnVideo);
ENGINE_REGISTER_METHOD(Quarno::Popups::PromotionLayer, OnCheckIn);

}  // namespace Quarno::Popups
