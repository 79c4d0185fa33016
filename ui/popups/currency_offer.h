// CurrencyOffer: a board popup that pays an amount of gold or diamonds, taken as it is (take button) or
// multiplied by a rewarded video (video button). The hamster's gold and video gold, its diamonds and the
// offline income are rows of it: their factors, placements, burst point and VIP rule come from the prefab.
#pragma once

#include <string>

#include "engine/core/types.h"
#include "ui/popups/board_paying_popup.h"

namespace Quarno::Popups {

class CurrencyOffer : public BoardPayingPopup {
 public:
  enum class Currency { GOLD, DIAMOND };

  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Entities::Button> btnGet, btnFree;  // take (may be absent), video
    void Bind(engine::FieldBinder& b);
  } buttons;
  struct Texts {
    engine::Ref<Node> desc, txtVip;  // the amount shown; the VIP factor ("x3")
    void Bind(engine::FieldBinder& b);
  } texts;
  engine::Ref<Node> nodeVip;         // shown when the VIP factor is not 1
  Currency currency = Currency::GOLD;
  double takeFactor = 1;             // the take pays amount x this
  double videoFactor = 5;            // a watched video pays amount x this
  bool vipFactor = false;            // both pay times the VIP factor too
  bool burstFromPanel = true;        // the coins start at the panel, else at `burstAt`
  engine::Vector3 burstAt{0, 0, 0};
  bool closeOnFailedVideo = true;    // a failed video closes the popup after the shake
  bool addWhileOpen = false;         // an amount given while on show is added, not lost
  Payment take{Payment::Kind::FREE, 0, "", ""};
  Payment video{Payment::Kind::VIDEO, 0, "", ""};

  /* STATE */
  double num = 0;  // the amount shown, before any factor

  // The amount (the board's entry is ShowFromBoard).
  void Show(double amount);
  // Bound to btnGet and btnFree.
  void OnGet();
  void OnVideo();

  // 1, or 3 / 5 for a VIP of tier 2 / 3 when the row uses the VIP factor.
  int VipFactor() const;

  void Bind(engine::FieldBinder& b) override;

 protected:
  void Store(const Board::BoardPopupArgs& args, bool open) override;
  void AfterOpening() override;
  void Refresh();

 private:
  // Pays num x factor (x the VIP factor) after the burst, then closes.
  void Pay(double factor);
};

}  // namespace Quarno::Popups
