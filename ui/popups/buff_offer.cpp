/*
 * Sells board buff time and shows what is left of it. AfterOpening picks the free button or the
 * paid pair from the board's use counter, and the three tap handlers all end in Buy, the paid ones
 * by way of Pay. Buy extends the chosen buff on the board and requests a save. Countdown reads the
 * time back from the board model, both after a purchase and on every Update while shown, so the
 * popup keeps no timer of its own.
 */
#include "ui/popups/buff_offer.h"

#include <cmath>

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/game_data_model.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_progress.h"
#include "ui/screens/merged.h"

namespace Quarno::Popups {

void BuffOffer::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnFree", btnFree);
  b.Field("btnDiamond", btnDiamond);
  b.Field("btnAd", btnAd);
}

void BuffOffer::Texts::Bind(engine::FieldBinder& b) {
  b.Field("txtTime", txtTime);
  b.Field("txtPrice", txtPrice);
}

void BuffOffer::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("progress", progress);
  b.Enum("buff", buff, {"GOLD", "SPEED"});
  b.Field("seconds", seconds);
  b.Field("barFull", barFull);
  b.Field("hideHamster", hideHamster);
  b.Field("diamonds", diamonds);
  b.Field("video", video);
}

std::string BuffOffer::TimeText(double t) {
  // Written as a negated comparison so that NaN, like zero and negative times, gives the run-out
  // text.
  if (!(t > 0)) return "00:00";
  const int minutes = static_cast<int>(t) / 60;
  // For 125.5 seconds: minutes is 2, rest 5.5, secs 5 and hundredths 50, giving "2:5:50". Only the
  // hundredths are padded to two digits.
  const double rest = t - minutes * 60.0;
  const int secs = static_cast<int>(rest);
  const int hundredths = static_cast<int>((rest - secs) * 100);
  return std::to_string(minutes) + ":" + std::to_string(secs) + ":" + (hundredths <= 9 ? "0" : "") +
         std::to_string(hundredths);
}

double BuffOffer::TimeLeft() const {
  Board::ParkingManager* p = Parking();
  if (!p || !p->data) return 0;
  return buff == Buff::GOLD ? p->Model().rainMoneyBuffTime : p->Model().rainSpeedBuffTime;
}

void BuffOffer::AfterOpening() {
  Board::ParkingManager* p = Parking();
  // A missing board or missing data counts as no use, so the free button shows.
  const int used = !p || !p->data ? 0 : buff == Buff::GOLD ? p->Model().goldBuffUseCount
                                                            : p->Model().boosterBuffUseCount;
  ShowButtons(used < 1);
  SetText(texts.txtPrice.Get(), std::to_string(diamonds.price));
  Countdown();
}

void BuffOffer::ShowButtons(bool free) {
  auto show = [](Node* n, bool on) {
    if (!n) return;
    if (on)
      n->Create(true);
    else
      n->Destroy(true);
  };
  // The free button and the paid pair exclude each other; a button missing from the prefab is
  // skipped.
  show(buttons.btnFree.Get(), free);
  show(buttons.btnDiamond.Get(), !free);
  show(buttons.btnAd.Get(), !free);
}

void BuffOffer::Buy() {
  Board::ParkingManager* p = Parking();
  if (!p) return;
  if (buff == Buff::GOLD)
    p->UseDoubleBuff(static_cast<float>(seconds));
  else
    p->UseSpeedBuff(static_cast<float>(seconds));
  Application::Saves::BoardSoon();
  Countdown();
}

void BuffOffer::OnFree() {
  // Once the free purchase is used the button is gone; a second tap on it buys nothing.
  Node* free = buttons.btnFree.Get();
  // The button's active state serves as the record of the free use within this opening;
  // ShowButtons(false) below changes it.
  if (!IsShown() || (free && !free->gameObject()->activeSelf())) return;
  Buy();
  ShowButtons(false);
}

void BuffOffer::OnDiamond() {
  if (!IsShown()) return;
  // Neither paid handler calls Settle, so an open popup can sell several times in a row and the
  // time adds up.
  Pay(buttons.btnDiamond.Get(), diamonds, [this](bool paid) {
    if (paid)
      Buy();
    else
      Toast(Board::NOTENOUGHDIAMOND);
  });
}

void BuffOffer::OnVideo() {
  if (!IsShown()) return;
  Pay(buttons.btnAd.Get(), video, [this](bool earned) {
    // A failed video closes the popup without buying, whereas a failed diamond payment leaves it
    // open with a toast.
    if (!earned) {
      CloseAfterVideo();
      return;
    }
    if (hideHamster)
      if (Application::MergedController* c = controller.Get())
        if (auto* screen = dynamic_cast<Application::Screens::Merged*>(c->screens.mergedLayer.Get()))
          screen->HideHamster();
    Buy();
  });
}

void BuffOffer::Countdown() {
  const double t = TimeLeft();
  SetText(texts.txtTime.Get(), TimeText(t));
  // With barFull at 540, 270 seconds left fill half the bar; stacked purchases can exceed 540, so
  // the fraction is capped at 1.
  if (Node* bar = progress.Get()) Node_Progress::SetProgress(bar, t > 0 ? std::min(1.0, t / barFull) : 0.0);
}

void BuffOffer::Update() {
  if (IsShown()) Countdown();
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::BuffOffer);
ENGINE_REGISTER_METHOD(Quarno::Popups::BuffOffer, OnFree);
ENGINE_REGISTER_METHOD(Quarno::Popups::BuffOffer, OnDiamond);
ENGINE_REGISTER_METHOD(Quarno::Popups::BuffOffer, OnVideo);

}  // namespace Quarno::Popups
