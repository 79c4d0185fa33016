// Physics: world settings (gravity, layer collision matrix, solver) and queries (raycasts).
// Bodies step once per fixed step after FixedUpdate; contact and trigger hooks follow each step, all exits first,
// then enters, then stays. Hooks go to every behaviour on both objects of a pair (disabled ones too), and to the
// behaviours of the body's object when the collider sits on a child of it.
#pragma once

#include <limits>

#include "engine/core/types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The first collider a ray meets.
struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // Layer collision matrix: colliders on ignored layer pairs neither touch nor report.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Solver iterations per step (more: stiffer stacks, slower step).
  static int solverIterations();
  static void SetSolverIterations(int iterations);

  // Casts a ray; true and `hit` filled when it meets a collider on `layerMask` within maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      bool hitTriggers = false);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      bool hitTriggers = false);

  // Runs one physics step now (tests and tools; the main loop steps physics itself).
  static void Simulate(float seconds);
};

}  // namespace engine
