// Internal to engine/physics: the simulation behind Rigidbody and Collider. Game code uses physics.h instead.
// Bullet types are only forward-declared here; the .cpp files of this folder include Bullet itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace detail {

struct BodyData;
struct ColliderData;

// World placement of a transform, with its lossy scale.
struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool operator==(const Pose&) const = default;
};
// Composes local values up the parents (no matrices).
Pose WorldPose(const Transform* transform);
// The pose of `transform` relative to its ancestor `root` (root's own values left out).
Pose PoseRelativeTo(const Transform* transform, const Transform* root);

// What a Bullet collision object stands for (its user pointer).
struct ObjectOwner {
  ColliderData* collider = nullptr;  // null for a body's own object (made of its solid colliders)
  BodyData* body = nullptr;          // null for a static collider
};

// Per-collider simulation state; lives as long as its collider.
struct ColliderData {
  Collider* collider = nullptr;
  uint32_t id = 0;            // registration id, new on every enable; orders and names contact pairs
  bool registered = false;    // enabled and known to the world
  bool queued = false;        // waiting in the rebuild queue
  BodyData* body = nullptr;   // the body it moves with (as a solid or a trigger), null when static
  btCollisionObject* object = nullptr;  // own object (static colliders, triggers), null for a body's solid
  bool objectInWorld = false;
  btCollisionShape* shape = nullptr;
  ObjectOwner owner;
  Pose pose;                  // world pose (own object) or pose relative to the body (solid) at the last sync
  // While the own object is in the world its transform is watched (Transform::SetWatcher): the transform's
  // record is the first of its colliders, chained through nextWatched.
  Transform* watched = nullptr;
  ColliderData* nextWatched = nullptr;
  size_t watchIndex = 0;      // place in the world's list of watched colliders
  bool candidate = false;     // listed for this sync
  Vector3 builtScale{0, 0, 0};       // world scale the shape was built for
  Vector4 builtDimensions{0, 0, 0, 0};  // kind and size the shape was built for
  int layer = 0;
  bool trigger = false;
  size_t listIndex = 0;       // place in the world's collider list
};

// Per-body simulation state; lives as long as its Rigidbody.
struct BodyData {
  Rigidbody* body = nullptr;
  bool registered = false;
  bool queued = false;                 // shape waiting to be rebuilt
  bool adopt = false;                  // newly enabled: colliders below it must re-attach
  btRigidBody* rb = nullptr;
  btCompoundShape* compound = nullptr;  // used unless the body is one centred collider on its own object
  std::vector<ColliderData*> solids;    // colliders forming the shape, in compound child order
  ObjectOwner owner;
  Pose synced;                          // transform pose after the last write-back
  bool kinematic = false;               // as applied to Bullet
  bool moveTarget = false, moveRotationTarget = false;
  Vector3 movePosition{0, 0, 0};
  Quaternion moveRotation{1, 0, 0, 0};
  Vector3 preStepVelocity{0, 0, 0};
  int layer = 0;
  bool inWorld = false;
  size_t listIndex = 0;
};

// Reaches the simulation state kept in colliders and bodies.
struct PhysicsAccess {
  static ColliderData* Data(const Collider* c);
  static BodyData* Data(const Rigidbody* r);
};

// A raycast result inside the world.
struct RaycastHitData {
  Vector3 point{0, 0, 0}, normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
};

// The physics world: Bullet objects for every enabled body and collider, the step and the contact events.
class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  // Shape, trigger flag or material changed.
  void ColliderChanged(Collider* collider);
  void DestroyColliderData(Collider* collider);
  Rigidbody* AttachedBody(const Collider* collider) const;

  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  // Mass, kinematic state, gravity, constraints, drag or detection mode changed.
  void BodySettingsChanged(Rigidbody* body);
  void DestroyBodyData(Rigidbody* body);
  // Puts the body's simulation state at its transform, keeping velocities.
  void TeleportBody(Rigidbody* body);

  // Builds what changed since the last step (new, changed or re-attached colliders and bodies).
  void Flush();
  void Step(float dt);
  void Reset();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int iterations);
  float stepSeconds() const { return stepSeconds_; }
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
               RaycastHitData& out);

  struct Impl;

 private:
  PhysicsWorld();
  Impl& impl();
  void QueueCollider(ColliderData* d);
  void QueueBody(BodyData* b);
  void BuildCollider(ColliderData* d);
  void BuildBodyShape(BodyData* b);
  void ApplyBodySettings(BodyData* b);
  void AddBodyToWorld(BodyData* b);
  void RemoveBodyFromWorld(BodyData* b);
  void AddColliderObject(ColliderData* d);
  void RemoveColliderObject(ColliderData* d);
  void PlaceColliderObject(ColliderData* d);
  void DetachFromBody(ColliderData* d);
  void SyncBodies();
  void SyncColliders();
  void WriteBack();
  void GatherContacts();
  void DeliverContacts();
  void DropPairsOf(uint32_t colliderId);
  void WakeTouching(const btCollisionObject* object);
  void ReaddAll();

  std::unique_ptr<Impl> impl_;
  void Watch(ColliderData* d);
  void Unwatch(ColliderData* d);

  std::vector<ColliderData*> colliders_;
  // Colliders with their own object in the world, each with the layer it was built for, read from its object
  // on every sync (the layer is a plain field).
  struct WatchedLayer {
    const int* layer;
    int built;
    ColliderData* collider;
  };
  std::vector<WatchedLayer> watchedLayers_;
  std::vector<Transform*> movedScratch_;
  std::vector<Transform*> walkScratch_;
  std::vector<ColliderData*> candidates_;
  std::vector<BodyData*> bodies_;
  std::vector<ColliderData*> colliderQueue_;
  std::vector<BodyData*> bodyQueue_;
  uint32_t nextId_ = 1;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t layerMasks_[32];
  int solverIterations_ = 10;
  float stepSeconds_ = 1.0f / 60.0f;
  bool stepping_ = false;
};

}  // namespace detail
}  // namespace engine
