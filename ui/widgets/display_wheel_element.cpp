/*
 * Registers the wheel sector component and binds its prize and label fields to serialized data.
 */
#include "ui/widgets/display_wheel_element.h"

#include "engine/core/registry.h"
#include "framework/text.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayWheelElement);

namespace Quarno::Application::Widgets {

void DisplayWheelElement::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  // The names follow the order of WheelRewardType's values: Booster5x stands at index 4.
  b.Enum("type", type, {"NONE", "Profit4H", "Speed2x", "Profit24", "Booster5x", "Diamond", "Balls4"});
  b.Field("parameter", parameter);
  b.Field("txtName", txtName);
}

}  // namespace Quarno::Application::Widgets
