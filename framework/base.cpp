#include "framework/base.h"

#include "engine/core/game_object.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "engine/physics/rigidbody.h"

namespace Quarno {

void Base::FillComponents() {
  engine::GameObject* go = gameObject();
  components = Components{};
  components.rectTransform = go->rectTransform();
  components.spriteRenderer = go->GetComponent<engine::SpriteRenderer>();
  components.meshRenderer = go->GetComponent<engine::MeshRenderer>();
  components.imageRenderer = go->GetComponent<engine::Image>();
  components.canvasRenderer = go->GetComponent<engine::CanvasGroup>();
  components.trailRenderer = go->GetComponent<engine::TrailRenderer>();
  components.text = go->GetComponent<engine::Text>();
  components.rigidBody = go->GetComponent<engine::Rigidbody>();
  components.renderer = go->GetComponent<engine::Renderer>();
  components.button = go->GetComponent<engine::Button>();
}

}  // namespace Quarno
