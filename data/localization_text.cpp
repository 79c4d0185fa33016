#include "data/localization_text.h"

#include "data/localization.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_COMPONENT(Quarno::LocalizationText);

namespace Quarno {

void LocalizationText::Start() {
  if (engine::Text* label = gameObject()->GetComponent<engine::Text>()) label->text = Localization::GetInstance()->Translate(key);
}

void LocalizationText::Bind(engine::FieldBinder& b) { b.Field("key", key); }

}  // namespace Quarno
