#include "app/run/entity.h"

#include "app/run/character.h"
#include "app/run/run_links.h"
#include "app/slope_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/app/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

#include <algorithm>

namespace Quarno::Application::Entities {

SlopeController* Entity::Scene() {
  if (SlopeController* s = controller.Get()) return s;
  SlopeController* s = Run::Scene();
  if (s) controller = s;
  return s;
}

void Entity::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("controller", controller);
}

void Element::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("lengthOfDeath", lengthOfDeath);
}

namespace {

// What every piece's recycling step reads, looked up once a frame: the run's world root and the ball's z.
struct RecycleFrame {
  int frame = -1;
  const SlopeController* scene = nullptr;
  engine::Transform* root = nullptr;
  float rootZ = 0;  // the root's world z (it is only placed on entering GAME, never during a run)
  float ballZ = 0;
  bool recycling = false;  // GAME with a live ball
};

const RecycleFrame& CurrentRecycleFrame() {
  static RecycleFrame cache;
  SlopeController* scene = Run::Scene();
  const int frame = engine::Time::frameCount();
  if (cache.frame == frame && cache.scene == scene) return cache;
  cache.frame = frame;
  cache.scene = scene;
  cache.root = Run::WorldRoot(scene);
  Character* ball = Run::Ball(scene);
  cache.recycling = cache.root && ball && ball->states.create && Run::State() == AppState::GAME;
  cache.rootZ = cache.recycling ? cache.root->position().z : 0;
  cache.ballZ = cache.recycling ? ball->transform()->position().z : 0;
  return cache;
}

// The run camera's placement and the depth it shows, looked up once a frame.
struct SightFrame {
  int frame = -1;
  const SlopeController* scene = nullptr;
  bool known = false;  // a run camera exists: without one everything counts as in sight
  engine::Vector3 eye{0}, forward{0, 0, 1};
  float depth = 0;
};

const SightFrame& CurrentSightFrame() {
  static SightFrame cache;
  SlopeController* scene = Run::Scene();
  const int frame = engine::Time::frameCount();
  if (cache.frame == frame && cache.scene == scene) return cache;
  cache.frame = frame;
  cache.scene = scene;
  const engine::Camera* camera = scene ? scene->cameraMain.Get() : nullptr;
  cache.known = camera != nullptr;
  if (!camera) return cache;
  const engine::Transform* t = camera->transform();
  cache.eye = t->position();
  cache.forward = t->forward();
  cache.depth = camera->farClipPlane;
  if (engine::RenderSettings::fog) cache.depth = std::min(cache.depth, engine::RenderSettings::fogEndDistance);
  return cache;
}

}  // namespace

Sight SightOf(const engine::Vector3& point, float margin) {
  const SightFrame& f = CurrentSightFrame();
  if (!f.known) return Sight::IN_SIGHT;
  // Depth along the view axis, as the fog reads it.
  const float depth = glm::dot(point - f.eye, f.forward);
  if (depth < -margin) return Sight::BEHIND;
  return depth > f.depth + margin ? Sight::BEYOND : Sight::IN_SIGHT;
}

void Element::Update() {
  if (!states.create) return;
  const RecycleFrame& f = CurrentRecycleFrame();
  // Pieces lying directly in the run's world recycle themselves; what is parented to a piece (coins, danger
  // blocks) goes back with it, and the streaks under the camera and the ball end with their own tweens. The
  // world root is only ever moved, never turned or scaled, so a piece's z is the root's plus its own.
  if (!f.recycling) return;
  const engine::Transform* t = transform();
  if (t->parent() != f.root || f.rootZ + t->localPosition().z >= f.ballZ - static_cast<float>(lengthOfDeath)) return;
  DestroyChildNodes();
  Destroy(true);
}

void Element::Recycle(float ballZ) {
  if (!states.create) return;
  if (transform()->position().z >= ballZ - static_cast<float>(lengthOfDeath)) return;
  DestroyChildNodes();
  Destroy(true);
}

void Element::DestroyChildNodes() {
  // Destroying a child detaches nothing (Node::Destroy only hides it), so the list stays as it is; Destroy
  // on a node that is not live does nothing, which keeps an already released coin from being released twice.
  const auto& children = transform()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Transform* child = children[i];
    if (!child) continue;
    if (Node* node = child->gameObject()->GetComponent<Node>()) node->Destroy(true);
  }
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Entity);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Element);

}  // namespace Quarno::Application::Entities
