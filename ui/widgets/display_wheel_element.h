// DisplayWheelElement: one sector of the lucky wheel: its prize (set in the prefab) and its label.
#pragma once

#include "board/merged_entity.h"
#include "engine/core/object.h"

namespace Quarno::Entities {
class Text;
}

namespace Quarno::Application::Widgets {

enum class WheelRewardType { NONE = 0, Profit4H = 1, Speed2x = 2, Profit24 = 3, Booster5x = 4, Diamond = 5, Balls4 = 6 };

class DisplayWheelElement : public Board::MergedEntity {
 public:
  WheelRewardType type = WheelRewardType::NONE;
  int parameter = 0;
  engine::Ref<Quarno::Entities::Text> txtName;

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
