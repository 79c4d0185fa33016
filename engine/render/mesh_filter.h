// MeshFilter: which mesh an object's MeshRenderer draws ("mesh": "builtin/sphere" or "meshes/<file>").
#pragma once

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_.shared(); }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_.Set(std::move(mesh)); }
  Mesh* mesh() const { return mesh_.get(); }
  void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

  void Bind(FieldBinder& b) override { b.Field("mesh", mesh_); }

 private:
  AssetRef<Mesh> mesh_;
};

}  // namespace engine
