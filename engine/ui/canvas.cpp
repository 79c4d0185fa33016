#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::Canvas, "Canvas");

namespace {
std::vector<Canvas*>& Enabled() {
  static auto* list = new std::vector<Canvas*>();
  return *list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Enabled(); }

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

void Canvas::SetLayout(float scaleFactor, float referencePixelsPerUnit, Vector2 size) {
  scaleFactor_ = scaleFactor;
  referencePixelsPerUnit_ = referencePixelsPerUnit;
  size_ = size;
}

void Canvas::Bind(FieldBinder& b) { b.Field("sortingOrder", sortingOrder); }

void Canvas::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  auto& list = Enabled();
  std::erase(list, this);
  elements_.clear();
}

}  // namespace engine
