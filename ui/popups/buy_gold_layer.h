// BuyGoldLayer: the board's gold shop: the gold packs, each recomputed from the profit per second of the
// moment the shop opens. The packs buy themselves; the popup shows them and closes.
#pragma once

#include <vector>

#include "ui/popups/board_paying_popup.h"

namespace Quarno::Board {
class DisplayBuyGoldItem;
}

namespace Quarno::Popups {

class BuyGoldLayer : public BoardPayingPopup {
 public:
  std::vector<engine::Ref<Board::DisplayBuyGoldItem>> items;

  void Bind(engine::FieldBinder& b) override;

 protected:
  void BeforeDim() override;
};

}  // namespace Quarno::Popups
