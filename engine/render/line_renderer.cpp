#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/default_materials.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(LineRenderer, "LineRenderer");

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vector3(0);
}

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace || !transform() ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform() ? transform()->position() : Vector3(0), Vector3(0)};
  Bounds b{WorldPosition(0), Vector3(0)};
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
  b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void LineRenderer::Bind(FieldBinder& b) {
  Renderer::Bind(b);
  b.Field("positions", positions);
  b.Field("useWorldSpace", useWorldSpace);
  b.Field("loop", loop);
  b.Field("startWidth", startWidth);
  b.Field("endWidth", endWidth);
  b.Field("startColor", startColor);
  b.Field("endColor", endColor);
}

const Material& LineRenderer::DefaultMaterial() const { return DefaultMaterials::Ribbon(); }

}  // namespace engine
