// DisplayStoreBall: one ball level's row in the store: buy it for gold, diamonds or a rewarded video as its
// shop state allows, or a locked preview (a black silhouette while undiscovered) with no price.
#pragma once

#include "board/merged_entity.h"
#include "engine/core/object.h"
#include "engine/core/types.h"
#include "ui/widgets/paying_button.h"

namespace Quarno {
class BallItem;
namespace Entities {
class Button;
class Text;
}  // namespace Entities
}  // namespace Quarno

namespace Quarno::Application::Widgets {

class DisplayStoreBall : public Board::MergedEntity {
 public:
  // The ball's shop states (set by the board).
  enum State { UNDISCOVERED = 0, SEEN = 1, DIAMONDS = 2, VIDEO = 3, GOLD = 4 };

  /* SCENE */
  engine::Ref<Quarno::Entities::Text> txtLv, txtName, txtBuyGold, txtDiamond, txtDiscount;
  engine::Ref<Quarno::Entities::Button> btnGold, btnFree, btnDiamond;
  engine::Ref<Node> nodeUnopen, imgBall, nodeDiscount;
  engine::Vector2 ballSize{256, 256};
  Payment video;  // the video button's placement and report name

  /* RUN-TIME */
  BallItem* ball = nullptr;

  void SetItem(BallItem* item);
  void OnUpdateData();
  void OnGold();
  void OnDiamond();
  void OnFree();

  void Bind(engine::FieldBinder& b) override;

 private:
  // With no empty place the toast shows and nothing else happens.
  bool HasRoom();
  PayingButton videoPay_;
};

}  // namespace Quarno::Application::Widgets
