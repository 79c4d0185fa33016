// TrailRenderer: a camera-facing ribbon behind a moving object. While emitting it records the object's
// position whenever it has moved minVertexDistance (a resting object lays none); points fade out `time`
// seconds after they were laid.
// Width and colour run from start (newest) to end (oldest). Default material: unlit, transparent, no fog.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer() : Renderer(RendererKind::TRAIL) {}

  float time = 5.0f;  // seconds a point lives
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void SetWidth(float width) { startWidth = endWidth = width; }
  // Forgets every point.
  void Clear();
  // Points, oldest first (the last one follows the object).
  int positionCount() const { return static_cast<int>(points_.size() - first_); }
  Vector3 GetPosition(int index) const { return points_[first_ + index].position; }
  // Seconds since point `index` was laid.
  float GetAge(int index) const;

  Bounds bounds() const override;
  void Bind(FieldBinder& b) override;

  // The render module: drops expired points and records the object's position (once per frame).
  void Advance(double now);

 protected:
  const Material& DefaultMaterial() const override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;  // [first_, size) are live; storage is reused
  size_t first_ = 0;
  double now_ = 0.0;
  Vector3 anchor_{0, 0, 0};  // the last laid point, or where the object rests
  bool hasAnchor_ = false;
};

}  // namespace engine
