/*
 * Forwards drag start and drag end to the bound handler lists, dropping the pointer data, so
 * handlers get no position from here.
 */
#include "ui/widgets/page_view.h"

#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::PageView);

namespace Quarno::Application::Widgets {

void PageView::Bind(engine::FieldBinder& b) {
  b.Field("OnDragBegin", OnDragBegin.calls);
  b.Field("OnDragEnd", OnDragEnd.calls);
}

void PageView::OnBeginDrag(engine::PointerEventData&) { OnDragBegin.Invoke(); }

void PageView::OnEndDrag(engine::PointerEventData&) { OnDragEnd.Invoke(); }

}  // namespace Quarno::Application::Widgets
