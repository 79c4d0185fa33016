/*
 * Runs the generators on a Generator's children in passes until none of them wants more track.
 * Each generator keeps its own cursor, which building is expected to push forward and which is
 * compared with the camera's place along the track. The state hooks send the cursors back to the
 * origin when a new track is to start; otherwise building goes on from where it stood.
 */
#include "app/run/generator.h"

#include "app/run/plate_generator.h"
#include "app/run/run_links.h"
#include "app/slope_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace Quarno::Application::Generators {

void Components::Reset() { position = engine::Vector3(0, 0, 0); }

// A controller found through the registry is kept in the field. A failed lookup is not kept, so
// the next call tries again.
SlopeController* Components::Scene() {
  if (SlopeController* s = controller.Get()) return s;
  SlopeController* s = Run::Scene();
  if (s) controller = s;
  return s;
}

bool Components::State() {
  if (!active) return false;
  SlopeController* scene = Scene();
  Entities::Generator* driver = Run::TrackGenerator(scene);
  if (!driver) driver = gameObject()->GetComponentInParent<Entities::Generator>();
  // Without a driver the distance is 0, so track is wanted only until the cursor reaches the
  // camera. With distance 400, the root at z 50 and the camera at z 150, the camera is 100 along
  // the track: a cursor at 499 wants more, one at 500 does not.
  const float distance = driver ? driver->distance : 0.0f;
  Node* camera = Run::CameraNode(scene);
  engine::Transform* root = Run::WorldRoot(scene);
  const float cameraZ = camera ? camera->transform()->position().z : 0.0f;
  const float rootZ = root ? root->position().z : 0.0f;
  // The cursor is in the root's coordinates; the camera's distance along the track is measured from the root.
  return position.z - (cameraZ - rootZ) < distance;
}

void Components::Bind(engine::FieldBinder& b) {
  b.Field("controller", controller);
  b.Field("active", active);
  b.Field("position", position);
}

}  // namespace Quarno::Application::Generators

namespace Quarno::Application::Entities {

void Generator::Parts::Bind(engine::FieldBinder& b) { b.Field("plate", plate); }

void Generator::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("components", components);
  b.Field("distance", distance);
  b.Field("maxPasses", maxPasses);
}

void Generator::OnMenu() {
  const AppState p = Run::Previous();
  if (p == AppState::NONE || p == AppState::GAME || p == AppState::FINISH || p == AppState::MERGED) Reset();
}

void Generator::OnGame() {
  const AppState p = Run::Previous();
  if (p == AppState::FINISH || p == AppState::REVIVE) Reset();
}

Generators::Components* Generator::ChildGenerator(int i) {
  const auto& children = transform()->children();
  if (i < 0 || i >= static_cast<int>(children.size())) return nullptr;
  return children[i]->gameObject()->GetComponent<Generators::Components>();
}

void Generator::Reset() {
  const int n = static_cast<int>(transform()->children().size());
  for (int i = 0; i < n; ++i)
    if (Generators::Components* g = ChildGenerator(i)) g->Reset();
}

int Generator::UpdateComponents() {
  // Counted once for all passes: a child added during Create waits for the next call, and
  // ChildGenerator returns null for an index that no longer exists.
  const int n = static_cast<int>(transform()->children().size());
  int passes = 0;
  bool more = true;
  while (more) {
    if (passes >= maxPasses) {
      // A generator that keeps asking without moving its cursor would loop for ever; the frame goes on and
      // the next frame continues where this one stopped.
      if (!warned_)
        engine::Log::Warning(gameObject()->Path() + ": track generation stopped after " +
                             std::to_string(passes) + " passes in one frame");
      warned_ = true;
      break;
    }
    ++passes;
    more = false;
    for (int i = 0; i < n; ++i) {
      Generators::Components* g = ChildGenerator(i);
      if (!g) continue;
      // Create comes before State, so every child is asked to build at least once per call, and
      // one child wanting more sends all of them through another pass.
      g->Create();
      if (g->State()) more = true;
    }
  }
  return passes;
}

// A plate found among the children is not stored in components.plate, so an unbound field means a
// search on each call.
Generators::Plate* Generator::PlateGenerator() {
  if (Generators::Plate* p = components.plate.Get()) return p;
  const int n = static_cast<int>(transform()->children().size());
  for (int i = 0; i < n; ++i)
    if (auto* p = dynamic_cast<Generators::Plate*>(ChildGenerator(i))) return p;
  return nullptr;
}

ENGINE_REGISTER_COMPONENT(Quarno::Application::Entities::Generator);

}  // namespace Quarno::Application::Entities
