// One star of the rate prompt: lit or dark; the pointer entering it lights the stars up to it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"

namespace Quarno::Services {

// A star of UIAppraise's starList; its position among its siblings is its index.
class Star : public engine::Behaviour, public engine::IPointerEnterHandler {
 public:
  engine::Ref<engine::Image> starIcon;  // the lit star image

  // Shows the lit star.
  void Active();
  // Hides it.
  void Disable();
  // Selects the stars up to this one (AppraiseManager::SelectStar with the sibling index).
  void OnPointerEnter(engine::PointerEventData& eventData) override;

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Services
