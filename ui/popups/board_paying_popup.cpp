/*
 * Carries the payment and settlement rules shared by the board's popups. ShowFromBoard stores the
 * arguments and shows the popup; OnShow starts a new opening, whose number Pay captures to
 * recognise late results. A derived popup calls Settle in its callback to shut out further
 * results. The remaining helpers reach the board, its toasts, its gold and its texts.
 */
#include "ui/popups/board_paying_popup.h"

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "engine/ui/text.h"
#include "framework/button.h"
#include "framework/text.h"
#include "services/ads_manager.h"

namespace Quarno::Popups {

void BoardPayingPopup::ShowFromBoard(const Board::BoardPopupArgs& args) {
  // IsShown is read before Show, so Store learns whether the popup was already open.
  Store(args, IsShown());
  Show();
}

void BoardPayingPopup::OnShow() {
  ++opening_;
  settled_ = false;
  MergedPopup::OnShow();
  if (!screenReport.empty())
    if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(screenReport, "0");
}

void BoardPayingPopup::Bind(engine::FieldBinder& b) {
  MergedPopup::Bind(b);
  b.Field("screenReport", screenReport);
}

bool BoardPayingPopup::Paying() const {
  // Looks at every button's helper, since a payment started from one button must hold back the
  // others.
  for (const auto& [button, pay] : pays_)
    if (pay->busy()) return true;
  return false;
}

Board::ParkingManager* BoardPayingPopup::Parking() const {
  Application::MergedController* c = controller.Get();
  if (Board::ParkingManager* p = c ? c->parkingMgr.Get() : nullptr) return p;
  return Board::ParkingManager::Instance();
}

void BoardPayingPopup::Pay(Entities::Button* button, const Payment& payment, std::function<void(bool)> done) {
  // The first payment of a button creates its helper and fixes the shake setting; later payments
  // reuse both.
  auto& pay = pays_[button];
  if (!pay) {
    pay = std::make_unique<Application::Widgets::PayingButton>(button);
    // Too few diamonds is told by a toast, not by the video shake.
    pay->shakeOnFailure = payment.kind == Payment::Kind::VIDEO;
  }
  const int opening = opening_;
  pay->Pay(payment, [this, opening, done = std::move(done)](bool paid) {
    // A video begun in opening 1 that answers in opening 2 compares 1 with 2 and is dropped.
    if (opening != opening_ || settled_) return;
    if (done) done(paid);
  });
}

void BoardPayingPopup::Toast(int type) const {
  if (Application::MergedController* c = controller.Get()) c->ShowNotification(type);
}

void BoardPayingPopup::CreditGold(double gold) const {
  if (gold <= 0) return;
  if (Board::ParkingManager* p = Parking()) p->AddGold(gold);
  Application::Saves::BoardSoon();
}

void BoardPayingPopup::GoldBurst(float x, float y, float z, std::function<void()> done) {
  Application::MergedController* c = controller.Get();
  auto* bar = c ? dynamic_cast<Application::MergedCurrencyView*>(c->displayCurrency.Get()) : nullptr;
  if (!bar) {
    done();
    return;
  }
  // The bar promises one call; the guard keeps a credit single whatever it does.
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  bar->ShowAddGoldBuff(this, x, y, z, [once] {
    if (!*once) return;
    // The callback is moved out and cleared before it runs, so a repeated call, even from inside
    // it, finds nothing.
    auto f = std::move(*once);
    *once = nullptr;
    f();
  });
}

void BoardPayingPopup::SetText(Node* text, const std::string& value) {
  if (!text) return;
  if (auto* t = dynamic_cast<Entities::Text*>(text)) {
    t->SetText(value);
  } else if (auto* ui = text->gameObject()->GetComponent<engine::Text>()) {
    ui->text = value;
  }
}

}  // namespace Quarno::Popups
