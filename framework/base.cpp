#include "framework/base.h"

#include "engine/core/game_object.h"

// The engine modules below land one by one; each lookup joins once its header exists.
#include "engine/render/sprite_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/renderer.h"
#if __has_include("engine/ui/image.h")
#include "engine/ui/image.h"
#define QUARNO_HAS_IMAGE 1
#endif
#if __has_include("engine/ui/canvas_group.h")
#include "engine/ui/canvas_group.h"
#define QUARNO_HAS_CANVAS_GROUP 1
#endif
#if __has_include("engine/ui/text.h")
#include "engine/ui/text.h"
#define QUARNO_HAS_TEXT 1
#endif
#if __has_include("engine/ui/button.h")
#include "engine/ui/button.h"
#define QUARNO_HAS_BUTTON 1
#endif
#include "engine/physics/rigidbody.h"

namespace Quarno {

void Base::FillComponents() {
  engine::GameObject* go = gameObject();
  components = Components{};
  components.rectTransform = go->rectTransform();
  components.spriteRenderer = go->GetComponent<engine::SpriteRenderer>();
  components.meshRenderer = go->GetComponent<engine::MeshRenderer>();
#ifdef QUARNO_HAS_IMAGE
  components.imageRenderer = go->GetComponent<engine::Image>();
#endif
#ifdef QUARNO_HAS_CANVAS_GROUP
  components.canvasRenderer = go->GetComponent<engine::CanvasGroup>();
#endif
  components.trailRenderer = go->GetComponent<engine::TrailRenderer>();
#ifdef QUARNO_HAS_TEXT
  components.text = go->GetComponent<engine::Text>();
#endif
  components.rigidBody = go->GetComponent<engine::Rigidbody>();
  components.renderer = go->GetComponent<engine::Renderer>();
#ifdef QUARNO_HAS_BUTTON
  components.button = go->GetComponent<engine::Button>();
#endif
}

}  // namespace Quarno
