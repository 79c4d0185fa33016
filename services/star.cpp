#include "services/star.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "services/appraise_manager.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::Star);

namespace Quarno::Services {

void Star::Bind(engine::FieldBinder& b) { b.Field("starIcon", starIcon); }

void Star::Active() {
  if (engine::Image* icon = starIcon.Get()) icon->gameObject()->SetActive(true);
}

void Star::Disable() {
  if (engine::Image* icon = starIcon.Get()) icon->gameObject()->SetActive(false);
}

void Star::OnPointerEnter(engine::PointerEventData&) { AppraiseManager::ins.SelectStar(transform()->GetSiblingIndex()); }

}  // namespace Quarno::Services
