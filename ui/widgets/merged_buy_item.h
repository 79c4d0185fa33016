// MergedBuyItem: the board screen's quick-buy button. It offers the board's default ball for gold at its
// discounted price, turns to its "short of gold" look while the gold does not reach it, and buys on a tap.
#pragma once

#include "board/board_links.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "framework/button.h"

namespace Quarno {
class BallItem;
namespace Entities {
class Text;
}
}  // namespace Quarno

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

class MergedBuyItem : public Quarno::Entities::Button, public Board::BuyItemView {
 public:
  /* SCENE */
  engine::Ref<Node> ball;        // shows the offered ball's picture
  engine::Ref<Node> nodeLack;    // look when the gold is short
  engine::Ref<Node> nodeNormal;  // look when the gold suffices
  engine::Ref<Quarno::Entities::Text> txtCost;
  engine::Ref<MergedController> controller;
  engine::Vector2 ballSize{244, 244};

  /* RUN-TIME */
  BallItem* item = nullptr;
  double price = 0;  // the item's discounted gold price

  void SetItem(BallItem* b) override;
  void OnUpdateData();
  // The per-frame look: affordable or short of gold.
  void UpdateLook();

  void OnCreate() override;
  void OnPointerClick() override;
  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  int affordable_ = -1;  // the look shown: 1 normal, 0 short, -1 none yet
};

}  // namespace Quarno::Application::Widgets
