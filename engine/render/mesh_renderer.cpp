#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/default_materials.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(MeshFilter, "MeshFilter");
ENGINE_REGISTER_COMPONENT_AS(MeshRenderer, "MeshRenderer");

Mesh* MeshRenderer::mesh() const {
  MeshFilter* f = filter_.Get();
  if (!f) {
    f = GetComponent<MeshFilter>();
    filter_.Reset(f);
  }
  return f ? f->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  const Transform* t = transform();
  if (!m || !t) return {t ? t->position() : Vector3(0), Vector3(0)};
  return m->bounds().Transformed(t->localToWorldMatrix());
}

const Material& MeshRenderer::DefaultMaterial() const { return DefaultMaterials::Mesh(); }

}  // namespace engine
