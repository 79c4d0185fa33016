// LineRenderer: a camera-facing polyline through points (world space, or the object's local space), with
// width and colour running from the first point to the last. Default material: unlit, transparent, no fog.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::LINE) {}

  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color c) { startColor = endColor = c; }
  // Point `index` in world space.
  Vector3 WorldPosition(int index) const;

  Bounds bounds() const override;
  void Bind(FieldBinder& b) override;

 protected:
  const Material& DefaultMaterial() const override;
};

}  // namespace engine
