// Renderer: the base of everything that draws in the 3D scene (meshes, sprites, trails, lines, particles):
// the material, the enabled flag, the sorting order among transparent things, and world bounds.
#pragma once

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

enum class RendererKind { MESH, SPRITE, TRAIL, LINE, PARTICLES };

class Renderer : public Behaviour {
 public:
  // The material as set (shared with everything else using it); null draws with the kind's default.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one made on first use, then kept (SetColor on it
  // changes this object only).
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // What draws: the set material or the kind's default.
  const Material& drawMaterial() const;

  // Order among transparent things (higher on top), before distance.
  int sortingOrder = 0;

  // The world-space box around what it draws.
  virtual Bounds bounds() const = 0;
  RendererKind kind() const { return kind_; }

  void Bind(FieldBinder& b) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;

 protected:
  explicit Renderer(RendererKind kind) : kind_(kind) {}
  virtual const Material& DefaultMaterial() const = 0;

 private:
  friend class RenderWorld;
  RendererKind kind_;
  AssetRef<Material> material_;
  bool ownsMaterial_ = false;
  int listIndex_ = -1;
};

}  // namespace engine
