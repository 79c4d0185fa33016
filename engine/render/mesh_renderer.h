// MeshRenderer: draws the mesh of the object's MeshFilter with its material (default: white, lit).
#pragma once

#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::MESH) {}
  // The mesh of the object's MeshFilter, or null.
  Mesh* mesh() const;
  Bounds bounds() const override;

 protected:
  const Material& DefaultMaterial() const override;

 private:
  mutable Ref<MeshFilter> filter_;  // found on first use
};

}  // namespace engine
