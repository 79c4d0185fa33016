// DisplayPromotionCounter: a "NEXT REWARD IN" countdown to one day after the seven-day calendar last moved on.
#pragma once

#include <string>

#include "board/merged_entity.h"
#include "engine/core/object.h"

namespace Quarno::Entities {
class Text;
}

namespace Quarno::Application::Widgets {

class DisplayPromotionCounter : public Board::MergedEntity {
 public:
  engine::Ref<Quarno::Entities::Text> text;
  std::string prefix;
  std::string lastText;

  // The label for `now` (seconds, as Times::Now); a passed time reads zero.
  std::string TextAt(int now) const;

  void OnCreate() override;
  void Update() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  int lastSecond_ = -1;
};

}  // namespace Quarno::Application::Widgets
