// UIMesh: a 3D mesh drawn inside the UI at the object's place in the draw order, in canvas space (one mesh
// unit is one canvas unit times the object's scale; z goes into the screen).
#pragma once

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class UIMesh : public Behaviour {
 public:
  AssetRef<Mesh> mesh;
  AssetRef<Material> material;

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
