#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_objects.h"

namespace engine {
namespace {

struct PointerState {
  int id = 0;
  PointerEventData data;
  Ref<GameObject> clickTarget;             // the click handler the press hit
  std::vector<Ref<GameObject>> hovered;    // entered objects, leaf first
  bool pressed = false;
  bool seen = false;
};

struct State {
  float threshold = 10.0f;
  std::vector<PointerState> pointers;
  std::vector<Ref<GameObject>> chain;  // scratch
};
State& S() {
  static auto* s = new State();
  return *s;
}

PointerState& Track(int id) {
  for (PointerState& p : S().pointers)
    if (p.id == id) return p;
  PointerState& p = S().pointers.emplace_back();
  p.id = id;
  p.data.pointerId = id;
  p.data.button = id == -1 ? PointerButton::RIGHT : id == -2 ? PointerButton::MIDDLE : PointerButton::LEFT;
  return p;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
  for (const auto& r : list)
    if (r.Get() == o) return true;
  return false;
}

// Exits what the pointer left and enters what it reached, leaf first, by ancestry.
void EnterExit(PointerState& p, GameObject* target) {
  if (p.data.pointerEnter.Get() == target && (target || p.hovered.empty())) return;
  std::vector<Ref<GameObject>>& chain = S().chain;
  chain.clear();
  for (GameObject* o = target; o; o = o->parent()) chain.emplace_back(o);
  const std::vector<Ref<GameObject>> old = p.hovered;
  for (const auto& r : old) {
    GameObject* o = r.Get();
    if (o && !Contains(chain, o))
      EventSystem::Execute<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  p.data.pointerEnter.Reset(target);
  for (const auto& r : chain) {
    GameObject* o = r.Get();
    if (o && !Contains(old, o))
      EventSystem::Execute<IPointerEnterHandler>(o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
  p.hovered = chain;
}

void Press(PointerState& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.pressPosition = d.position;
  d.delta = {0, 0};
  d.eligibleForClick = true;
  d.dragging = false;
  p.pressed = true;
  EnterExit(p, hit);
  GameObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
      hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  p.clickTarget.Reset(EventSystem::GetEventHandler<IPointerClickHandler>(hit));
  if (!pressed) pressed = p.clickTarget.Get();
  d.pointerPress.Reset(pressed);
  d.rawPointerPress.Reset(hit);
  d.pointerDrag.Reset(EventSystem::GetEventHandler<IDragHandler>(hit));
  if (GameObject* drag = d.pointerDrag.Get())
    EventSystem::Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag", [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void Move(PointerState& p, GameObject* hit) {
  PointerEventData& d = p.data;
  EnterExit(p, hit);
  if (!d.dragging && d.eligibleForClick &&
      glm::length(d.position - d.pressPosition) >= EventSystem::DragThresholdPixels()) {
    d.eligibleForClick = false;
    if (GameObject* drag = d.pointerDrag.Get()) {
      EventSystem::Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
      if (d.pointerPress.Get() != drag) {
        EventSystem::Execute<IPointerUpHandler>(d.pointerPress.Get(), "OnPointerUp",
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.pointerPress.Reset();
      }
    }
  }
  if (d.dragging && d.delta != Vector2(0, 0))
    EventSystem::Execute<IDragHandler>(d.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& p, GameObject* hit, bool allowClick) {
  PointerEventData& d = p.data;
  EventSystem::Execute<IPointerUpHandler>(d.pointerPress.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* click = p.clickTarget.Get();
  if (allowClick && d.eligibleForClick && click && EventSystem::GetEventHandler<IPointerClickHandler>(hit) == click)
    EventSystem::Execute<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging)
    EventSystem::Execute<IEndDragHandler>(d.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
  p.clickTarget.Reset();
  p.pressed = false;
  EnterExit(p, nullptr);
}

}  // namespace

float EventSystem::dragThreshold() { return S().threshold; }
void EventSystem::SetDragThreshold(float pixels) { S().threshold = std::max(0.0f, pixels); }
float EventSystem::DragThresholdPixels() {
  const float dpi = Input::dpi() > 0 ? Input::dpi() : 160.0f;
  return S().threshold * dpi / 160.0f;
}

bool EventSystem::Receives(const Component* c) {
  if (!c->IsAlive()) return false;
  if (c->IsBehaviour()) return static_cast<const Behaviour*>(c)->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

GameObject* EventSystem::Raycast(Vector2 point) {
  const auto& canvases = UiLayout::Canvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if (!(*c)->IsAlive() || !(*c)->isActiveAndEnabled()) continue;
    const auto& elements = (*c)->elements();
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      if (!e->graphic || !e->blocksRaycasts || !e->object->IsAlive()) continue;
      const UiObject* entry = UiObjects::Find(e->object);
      if (!entry || entry->graphic != e->graphic || !e->graphic->raycastTarget) continue;
      if (!e->object->activeInHierarchy()) continue;
      if (e->clipped && !e->clip.Contains(point)) continue;
      const Matrix4& m = e->localToScreen;
      const float a = m[0][0], b = m[1][0], cc = m[0][1], d = m[1][1];
      const float det = a * d - b * cc;
      if (std::abs(det) < 1e-12f) continue;
      const float x = point.x - m[3][0], y = point.y - m[3][1];
      const Vector2 local((d * x - b * y) / det, (-cc * x + a * y) / det);
      if (e->rect.Contains(local)) return e->object;
    }
  }
  return nullptr;
}

void EventSystem::Process() {
  State& s = S();
  for (PointerState& p : s.pointers) p.seen = false;
  for (const Touch& t : Input::touches()) {
    PointerState& p = Track(t.fingerId);
    p.seen = true;
    p.data.position = t.position;
    p.data.delta = t.deltaPosition;
    GameObject* hit = Raycast(t.position);
    p.data.pointerCurrentRaycast.Reset(hit);
    switch (t.phase) {
      case TouchPhase::BEGAN: {
        if (p.pressed) Release(p, hit, false);
        Press(p, hit);
        // A mouse button pressed and released within one frame.
        const bool mouse = t.fingerId <= 0;
        if (mouse && !Input::GetMouseButton(-t.fingerId)) Release(p, hit, true);
        break;
      }
      case TouchPhase::MOVED:
      case TouchPhase::STATIONARY:
        if (!p.pressed) Press(p, hit);
        Move(p, hit);
        break;
      case TouchPhase::ENDED:
        if (p.pressed) {
          Move(p, hit);
          Release(p, hit, true);
        }
        break;
      case TouchPhase::CANCELED:
        if (p.pressed) Release(p, hit, false);
        break;
    }
  }
  // Pointers that vanished (released within their press frame, or dropped by turning multi-touch off).
  for (PointerState& p : s.pointers)
    if (!p.seen && p.pressed) Release(p, EventSystem::Raycast(p.data.position), true);
  std::erase_if(s.pointers, [](const PointerState& p) { return !p.pressed && !p.seen; });
}

const PointerEventData* EventSystem::Pointer(int pointerId) {
  for (const PointerState& p : S().pointers)
    if (p.id == pointerId) return &p.data;
  return nullptr;
}

void EventSystem::Reset() {
  State& s = S();
  s.pointers.clear();
  s.threshold = 10.0f;
}

}  // namespace engine
