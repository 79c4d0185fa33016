// PageView: passes a scroll view's drag start and end on to handlers bound in the scene (the skin carousel
// snaps with them). Put it on the scroll view's object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handler_list.h"
#include "engine/ui/event_handlers.h"

namespace Quarno::Application::Widgets {

class PageView : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::HandlerList OnDragBegin;
  engine::HandlerList OnDragEnd;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
