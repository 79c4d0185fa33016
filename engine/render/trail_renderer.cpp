#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/default_materials.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(TrailRenderer, "TrailRenderer");

void TrailRenderer::Clear() {
  points_.clear();
  first_ = 0;
  hasAnchor_ = false;
}

float TrailRenderer::GetAge(int index) const { return static_cast<float>(now_ - points_[first_ + index].time); }

void TrailRenderer::Advance(double now) {
  now_ = now;
  while (first_ < points_.size() && now - points_[first_].time > time) ++first_;
  if (first_ == points_.size()) {
    points_.clear();
    first_ = 0;
  } else if (first_ > 64 && first_ * 2 > points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<long>(first_));  // storage is kept
    first_ = 0;
  }
  if (!transform()) return;
  const Vector3 p = transform()->position();
  if (!emitting || time <= 0 || !hasAnchor_) {
    // Not laying points: the trail starts from wherever the object is when it next moves.
    anchor_ = p;
    hasAnchor_ = true;
    if (!emitting || time <= 0) return;
  }
  const Vector3 last = first_ < points_.size() ? points_.back().position : anchor_;
  if (glm::distance(last, p) < std::max(minVertexDistance, 1e-5f)) return;
  if (first_ == points_.size()) points_.push_back({anchor_, now});  // where the movement began
  points_.push_back({p, now});
  anchor_ = p;
}

Bounds TrailRenderer::bounds() const {
  const Vector3 head = transform() ? transform()->position() : Vector3(0);
  Bounds b{head, Vector3(0)};
  for (size_t i = first_; i < points_.size(); ++i) b.Encapsulate(points_[i].position);
  b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void TrailRenderer::Bind(FieldBinder& b) {
  Renderer::Bind(b);
  b.Field("time", time);
  b.Field("startWidth", startWidth);
  b.Field("endWidth", endWidth);
  b.Field("startColor", startColor);
  b.Field("endColor", endColor);
  b.Field("minVertexDistance", minVertexDistance);
  b.Field("emitting", emitting);
}

const Material& TrailRenderer::DefaultMaterial() const { return DefaultMaterials::Ribbon(); }

}  // namespace engine
