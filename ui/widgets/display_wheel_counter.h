// DisplayWheelCounter: a stand-alone "NEXT SPIN IN" countdown to the time kept under "wheel.time".
#pragma once

#include "board/merged_entity.h"
#include "engine/core/object.h"

namespace Quarno::Entities {
class Text;
}

namespace Quarno::Application::Widgets {

class DisplayWheelCounter : public Board::MergedEntity {
 public:
  static constexpr const char* timeKey = "wheel.time";

  engine::Ref<Quarno::Entities::Text> text;

  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  int shown_ = -1;  // the second last written
};

}  // namespace Quarno::Application::Widgets
