#include "framework/base.h"

#include "engine/core/game_object.h"

// The engine modules below land one by one; each lookup joins once its header exists.
#if __has_include("engine/render/sprite_renderer.h")
#include "engine/render/sprite_renderer.h"
#define QUARNO_HAS_SPRITE_RENDERER 1
#endif
#if __has_include("engine/render/mesh_renderer.h")
#include "engine/render/mesh_renderer.h"
#define QUARNO_HAS_MESH_RENDERER 1
#endif
#if __has_include("engine/render/trail_renderer.h")
#include "engine/render/trail_renderer.h"
#define QUARNO_HAS_TRAIL_RENDERER 1
#endif
#if __has_include("engine/render/renderer.h")
#include "engine/render/renderer.h"
#define QUARNO_HAS_RENDERER 1
#endif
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
#if __has_include("engine/physics/rigidbody.h")
#include "engine/physics/rigidbody.h"
#define QUARNO_HAS_RIGIDBODY 1
#endif

namespace Quarno {

void Base::FillComponents() {
  engine::GameObject* go = gameObject();
  components = Components{};
  components.rectTransform = go->rectTransform();
#ifdef QUARNO_HAS_SPRITE_RENDERER
  components.spriteRenderer = go->GetComponent<engine::SpriteRenderer>();
#endif
#ifdef QUARNO_HAS_MESH_RENDERER
  components.meshRenderer = go->GetComponent<engine::MeshRenderer>();
#endif
#ifdef QUARNO_HAS_IMAGE
  components.imageRenderer = go->GetComponent<engine::Image>();
#endif
#ifdef QUARNO_HAS_CANVAS_GROUP
  components.canvasRenderer = go->GetComponent<engine::CanvasGroup>();
#endif
#ifdef QUARNO_HAS_TRAIL_RENDERER
  components.trailRenderer = go->GetComponent<engine::TrailRenderer>();
#endif
#ifdef QUARNO_HAS_TEXT
  components.text = go->GetComponent<engine::Text>();
#endif
#ifdef QUARNO_HAS_RIGIDBODY
  components.rigidBody = go->GetComponent<engine::Rigidbody>();
#endif
#ifdef QUARNO_HAS_RENDERER
  components.renderer = go->GetComponent<engine::Renderer>();
#endif
#ifdef QUARNO_HAS_BUTTON
  components.button = go->GetComponent<engine::Button>();
#endif
}

}  // namespace Quarno
