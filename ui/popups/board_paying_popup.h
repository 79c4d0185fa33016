// BoardPayingPopup: what the board's paying popups share on top of MergedPopup: they take their arguments from
// the board, pay through the paying-button helper (one helper per button, so a tapped button stays locked
// until its result), and settle their reward once per opening: after a claim or a paid video every other tap,
// a second tap and a late video answer of an earlier opening pay nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "board/board_links.h"
#include "ui/popups/merged_popup.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Board {
class ParkingManager;
}

namespace Quarno::Popups {

class BoardPayingPopup : public MergedPopup, public Board::BoardPopupView {
 public:
  using Payment = Application::Widgets::Payment;

  /* SCENE-SET */
  std::string screenReport;  // the screen name reported with "0" when it opens ("" for none)

  // Stores the board's arguments (while open: see Store), then shows.
  void ShowFromBoard(const Board::BoardPopupArgs& args) override;

  void OnShow() override;
  void Bind(engine::FieldBinder& b) override;

  // The reward of this opening is paid or being paid.
  bool Settled() const { return settled_; }
  // A payment of this opening waits for its result (a video is running).
  bool Paying() const;

 protected:
  // Keeps what the popup needs of `args`; `open` tells that the popup is on show (the new values then only
  // replace the stored ones unless the popup says otherwise).
  virtual void Store(const Board::BoardPopupArgs& args, bool open) {}

  Board::ParkingManager* Parking() const;
  // Pays `payment` with `button` (locked until the result, shaken when a video fails). `done(paid)` runs once,
  // only for the opening that asked and only while its reward is not settled.
  void Pay(Entities::Button* button, const Payment& payment, std::function<void(bool paid)> done);
  void Settle() { settled_ = true; }
  // The toast of that NotificationType through the board's dispatcher.
  void Toast(int type) const;
  // Gold into the board record, saved soon.
  void CreditGold(double gold) const;
  // Coins burst from this popup at (x, y, z) into the currency bar, then `done` (at once without a bar).
  void GoldBurst(float x, float y, float z, std::function<void()> done);
  // Sets a UI text (the Quarno text's template when there is one).
  static void SetText(Node* text, const std::string& value);

 private:
  std::unordered_map<Entities::Button*, std::unique_ptr<Application::Widgets::PayingButton>> pays_;
  int opening_ = 0;
  bool settled_ = false;
};

}  // namespace Quarno::Popups
