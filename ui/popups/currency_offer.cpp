/*
 * Turns an amount from the board into a payout of gold or diamonds. Store keeps the amount in num
 * and Refresh draws it, without factors, next to the VIP multiplier. Both buttons go through the
 * base class payment, and a successful one ends in Pay(factor). Gold is credited when its burst
 * arrives and the popup closes then; diamonds are handed to the diamond popup and this one closes
 * straight away.
 */
#include "ui/popups/currency_offer.h"

#include "app/controller.h"
#include "data/counter.h"
#include "engine/core/registry.h"
#include "framework/money_format.h"
#include "framework/node_position.h"
#include "ui/widgets/board_popups.h"

namespace Quarno::Popups {

void CurrencyOffer::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnGet", btnGet);
  b.Field("btnFree", btnFree);
}

void CurrencyOffer::Texts::Bind(engine::FieldBinder& b) {
  b.Field("desc", desc);
  b.Field("txtVip", txtVip);
}

void CurrencyOffer::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("nodeVip", nodeVip);
  b.Enum("currency", currency, {"GOLD", "DIAMOND"});
  b.Field("takeFactor", takeFactor);
  b.Field("videoFactor", videoFactor);
  b.Field("vipFactor", vipFactor);
  b.Field("burstFromPanel", burstFromPanel);
  b.Field("burstAt", burstAt);
  b.Field("closeOnFailedVideo", closeOnFailedVideo);
  b.Field("addWhileOpen", addWhileOpen);
  b.Field("take", take);
  b.Field("video", video);
}

void CurrencyOffer::Show(double amount) {
  Board::BoardPopupArgs a;
  a.gold = amount;
  a.count = static_cast<int>(amount);
  ShowFromBoard(a);
}

void CurrencyOffer::Store(const Board::BoardPopupArgs& args, bool open) {
  const double amount = currency == Currency::DIAMOND ? args.count : args.gold;
  if (open && addWhileOpen) {
    // The board has already handed this award over: keep it with the one on show.
    num += amount;
    Refresh();
  } else {
    num = amount;
  }
}

void CurrencyOffer::AfterOpening() { Refresh(); }

void CurrencyOffer::Refresh() {
  SetText(texts.desc.Get(), currency == Currency::DIAMOND ? std::to_string(static_cast<int>(num))
                                                          : MoneyFormat::Default(num));
  const int m = VipFactor();
  if (Node* vip = nodeVip.Get()) {
    if (m != 1) {
      vip->Create(true);
      SetText(texts.txtVip.Get(), "x" + std::to_string(m));
    } else {
      vip->Destroy(true);
    }
  }
}

// VIP tiers 2 and 3 give 3 and 5. Tier 1, a player without VIP, and a missing controller or
// counter give 1, on which Refresh hides the VIP node.
int CurrencyOffer::VipFactor() const {
  if (!vipFactor) return 1;
  Application::Controller* app = Application::Controller::Instance();
  const Counter* counter = app ? app->counter.get() : nullptr;
  if (!counter || !counter->values.vip) return 1;
  return counter->values.vipLv == 2 ? 3 : counter->values.vipLv == 3 ? 5 : 1;
}

void CurrencyOffer::OnGet() {
  // A takeFactor of 0 or less switches the plain take off.
  if (!IsShown() || Settled() || Paying() || takeFactor <= 0) return;
  BoardPayingPopup::Pay(buttons.btnGet.Get(), take, [this](bool paid) {
    if (paid) Pay(takeFactor);
  });
}

void CurrencyOffer::OnVideo() {
  if (!IsShown() || Settled() || Paying()) return;
  BoardPayingPopup::Pay(buttons.btnFree.Get(), video, [this](bool earned) {
    if (earned)
      Pay(videoFactor);
    else if (closeOnFailedVideo)
      CloseAfterShake();
  });
}

void CurrencyOffer::Pay(double factor) {
  // Settling comes first: the gold is credited only after the burst, and until then the Settled()
  // test in OnGet and OnVideo turns further taps away.
  Settle();
  if (currency == Currency::DIAMOND) {
    // The diamond popup credits with its burst; this one closes at once, whatever that popup is showing.
    Application::Widgets::BoardPopups::DiamondReward(controller.Get(), static_cast<int>(num * factor));
    OnClose();
    return;
  }
  engine::Vector3 at = burstAt;
  if (burstFromPanel && rootNode) at = Node_Position::GetPosition(rootNode.Get());
  // The amount is read when the coins arrive, so an award added meanwhile is paid with it.
  GoldBurst(at.x, at.y, at.z, [this, factor] {
    // With num 100, factor 5 and VIP factor 3 this credits 1500; if 20 more are added during the
    // burst, it credits 1800.
    CreditGold(num * factor * VipFactor());
    OnClose();
  });
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::CurrencyOffer);
ENGINE_REGISTER_METHOD(Quarno::Popups::CurrencyOffer, OnGet);
ENGINE_REGISTER_METHOD(Quarno::Popups::CurrencyOffer, OnVideo);

}  // namespace Quarno::Popups
