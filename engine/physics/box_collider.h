// BoxCollider: a box of `size` (local units, times the world scale) around the collider's centre.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Shape shape() const override { return Shape::BOX; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  void Bind(FieldBinder& b) override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
