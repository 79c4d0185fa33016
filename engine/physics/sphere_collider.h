// SphereCollider: a sphere of `radius` (local units, times the largest world scale axis) around the centre.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Shape shape() const override { return Shape::SPHERE; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Bind(FieldBinder& b) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
