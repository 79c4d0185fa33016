// DisplayStoreBooster: one booster card level's row in the store: bought (its price greyed), the next level
// to buy for diamonds, or a later level still hidden.
#pragma once

#include "board/merged_entity.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace Quarno {
class CardLevelItem;
namespace Entities {
class Button;
class Text;
}  // namespace Entities
}  // namespace Quarno

namespace Quarno::Application::Screens {
class Store;
}

namespace Quarno::Application::Widgets {

class DisplayStoreBooster : public Board::MergedEntity {
 public:
  /* SCENE */
  engine::Ref<Quarno::Entities::Text> txtName, txtDesc, txtBooster, txtDiamond, txtUnopen;
  engine::Ref<Quarno::Entities::Button> btnDiamond;
  engine::Ref<Node> nodeUnopen, nodeCard;
  engine::AssetRef<engine::Sprite> spSpeed, spMoney, spDiscount;

  /* RUN-TIME */
  CardLevelItem* card = nullptr;
  Screens::Store* store = nullptr;  // the store that built the row

  void SetItem(CardLevelItem* item);
  void OnUpdateData();
  void OnDiamond();

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
