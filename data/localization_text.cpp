#include "data/localization_text.h"

#include "data/localization.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_COMPONENT(Quarno::LocalizationText);

namespace Quarno {

namespace {
engine::TextAnchor Mirrored(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  switch (a) {
    case A::UPPER_LEFT: return A::UPPER_RIGHT;
    case A::UPPER_RIGHT: return A::UPPER_LEFT;
    case A::MIDDLE_LEFT: return A::MIDDLE_RIGHT;
    case A::MIDDLE_RIGHT: return A::MIDDLE_LEFT;
    case A::LOWER_LEFT: return A::LOWER_RIGHT;
    case A::LOWER_RIGHT: return A::LOWER_LEFT;
    default: return a;
  }
}
}  // namespace

void LocalizationText::Start() {
  engine::Text* label = gameObject()->GetComponent<engine::Text>();
  if (!label) return;
  const Localization* texts = Localization::GetInstance();
  label->text = texts->Translate(key);
  if (alignToReading && texts->RightToLeft()) label->alignment = Mirrored(label->alignment);
}

void LocalizationText::Bind(engine::FieldBinder& b) {
  b.Field("key", key);
  b.Field("alignToReading", alignToReading);
}

}  // namespace Quarno
