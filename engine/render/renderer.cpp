#include "engine/render/renderer.h"

#include "engine/render/render_world.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_.Set(std::move(material));
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    auto copy = Material::Copy(material_ ? *material_.get() : DefaultMaterial());
    const std::string path = material_.GetPath();
    material_.Set(std::move(copy), path);
    ownsMaterial_ = true;
  }
  return material_.shared();
}

const Material& Renderer::drawMaterial() const { return material_ ? *material_.get() : DefaultMaterial(); }

void Renderer::Bind(FieldBinder& b) {
  b.Field("material", material_);
  b.Field("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() { RenderWorld::Get().Add(this); }
void Renderer::OnDisable() { RenderWorld::Get().Remove(this); }
Renderer::~Renderer() { RenderWorld::Get().Remove(this); }

}  // namespace engine
