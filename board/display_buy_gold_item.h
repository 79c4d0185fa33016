// DisplayBuyGoldItem: one gold pack of the buy-gold popup: its gold, its diamond price, and the buttons that buy
// it for diamonds or (the first pack, once per board visit) for a rewarded video.
#pragma once

#include "board/merged_entity.h"
#include "data/diamond_shop_item.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Quarno::Board {

class DisplayBuyGoldItem : public MergedEntity {
 public:
  /* SCENE */
  engine::Ref<engine::Text> txtOutput, txtPrice;
  engine::Ref<Node> btnBuy, btnFree;

  /* RUN-TIME */
  DiamondShopItem item;

  void SetItem(const DiamondShopItem& pack);
  void OnDiamond();
  void OnVideo();
  // The rewarded video's result.
  void OnVideoResult(bool paid);

  void Bind(engine::FieldBinder& b) override;

 private:
  void Burst();
};

}  // namespace Quarno::Board
