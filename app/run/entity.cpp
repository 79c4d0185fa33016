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
  SlopeController* scene = nullptr;
  engine::Transform* root = nullptr;
  float rootZ = 0;  // the root's world z (it is only placed on entering GAME, never during a run)
  float ballZ = 0;
  bool recycling = false;  // GAME with a live ball
};

RecycleFrame recycleFrame;

// Once a frame, out of the pieces' common path.
[[gnu::noinline]] void LookUpRecycleFrame(RecycleFrame& cache, SlopeController* scene, int frame) {
  cache.frame = frame;
  cache.scene = scene;
  cache.root = Run::WorldRoot(scene);
  Character* ball = Run::Ball(scene);
  cache.recycling = cache.root && ball && ball->states.create && Run::State() == AppState::GAME;
  cache.rootZ = cache.recycling ? cache.root->position().z : 0;
  cache.ballZ = cache.recycling ? ball->transform()->position().z : 0;
}

const RecycleFrame& CurrentRecycleFrame(SlopeController* scene) {
  const int frame = engine::Time::frameCount();
  if (recycleFrame.frame != frame || recycleFrame.scene != scene) LookUpRecycleFrame(recycleFrame, scene, frame);
  return recycleFrame;
}

// The run camera's placement and the depth it shows, looked up once a frame.
struct SightFrame {
  int frame = -1;
  SlopeController* scene = nullptr;
  bool known = false;  // a run camera exists: without one everything counts as in sight
  engine::Vector3 eye{0}, forward{0, 0, 1};
  float depth = 0;
};

SightFrame sightFrame;

[[gnu::noinline]] void LookUpSightFrame(SightFrame& cache, SlopeController* scene, int frame) {
  cache.frame = frame;
  cache.scene = scene;
  const engine::Camera* camera = scene ? scene->cameraMain.Get() : nullptr;
  cache.known = camera != nullptr;
  if (!camera) return;
  const engine::Transform* t = camera->transform();
  cache.eye = t->position();
  cache.forward = t->forward();
  cache.depth = camera->farClipPlane;
  if (engine::RenderSettings::fog) cache.depth = std::min(cache.depth, engine::RenderSettings::fogEndDistance);
}

const SightFrame& CurrentSightFrame(SlopeController* scene) {
  const int frame = engine::Time::frameCount();
  if (sightFrame.frame != frame || sightFrame.scene != scene) LookUpSightFrame(sightFrame, scene, frame);
  return sightFrame;
}

}  // namespace

Sight SightOf(const engine::Vector3& point, float margin, SlopeController* scene) {
  const SightFrame& f = CurrentSightFrame(scene);
  if (!f.known) return Sight::IN_SIGHT;
  // Depth along the view axis, as the fog reads it.
  const float depth = glm::dot(point - f.eye, f.forward);
  if (depth < -margin) return Sight::BEHIND;
  return depth > f.depth + margin ? Sight::BEYOND : Sight::IN_SIGHT;
}

namespace {

// Out of the pieces' common path.
[[gnu::noinline]] bool RecycleNow(Element& e) {
  e.DestroyChildNodes();
  e.Destroy(true);
  return e.states.create;
}

}  // namespace

bool Element::StayOrRecycle(SlopeController* scene) {
  const RecycleFrame& f = CurrentRecycleFrame(scene);
  // Pieces lying directly in the run's world recycle themselves; what is parented to a piece (coins, danger
  // blocks) goes back with it, and the streaks under the camera and the ball end with their own tweens. The
  // world root is only ever moved, never turned or scaled, so a piece's z is the root's plus its own.
  if (!f.recycling) return true;
  const engine::Transform* t = transform();
  if (t->parent() != f.root || f.rootZ + t->localPosition().z >= f.ballZ - static_cast<float>(lengthOfDeath))
    return true;
  return RecycleNow(*this);
}

void Element::Update() {
  if (states.create) StayOrRecycle(Run::Scene());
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

const engine::Vector3& KeptPosition::Refresh(const engine::Transform& t) {
  world_ = t.position();
  local_ = t.localPosition();
  ancestors_ = 0;
  for (const engine::Transform* a = t.parent(); a; a = a->parent()) {
    if (ancestors_ == kMaxAncestors) {
      ancestors_ = -1;
      break;
    }
    placements_[ancestors_++] = {a, a->localPosition(), a->localRotation(), a->localScale()};
  }
  return world_;
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Entity);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Element);

}  // namespace Quarno::Application::Entities
