#include "framework/component_misc.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace Quarno {

ENGINE_REGISTER_COMPONENT(Quarno::Culling);
ENGINE_REGISTER_COMPONENT(Quarno::Misc::Empty4Raycast);

namespace {
void Uncull(engine::Camera* camera) {
  if (!camera) return;
  const float far = 99999.0f;
  const engine::Matrix4 box = glm::ortho(-far, far, -far, far, 0.01f, far) *
                              glm::translate(engine::Matrix4(1.0f), engine::Vector3(0, 0, -far / 2));
  camera->SetCullingMatrix(box * camera->worldToCameraMatrix());
}
}  // namespace

void Culling::OnEnable() { Uncull(gameObject()->GetComponent<engine::Camera>()); }
void Culling::LateUpdate() { Uncull(gameObject()->GetComponent<engine::Camera>()); }

void Culling::OnDisable() {
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) camera->ResetCullingMatrix();
}

namespace Misc {
void Empty4Raycast::Populate(engine::UiDrawList&, const engine::Rect&, const engine::Canvas&) {}
}  // namespace Misc

}  // namespace Quarno
