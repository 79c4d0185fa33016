#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::detail {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kSleepThreshold = 0.05f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

const ObjectOwner* OwnerOf(const btCollisionObject* o) { return static_cast<const ObjectOwner*>(o->getUserPointer()); }

bool IsDynamic(const BodyData* b) { return b && !b->kinematic; }

// Which pairs touch and report: anything with a dynamic body, or a trigger meeting any body.
bool PairAllowed(const BodyData* bodyA, bool triggerA, const BodyData* bodyB, bool triggerB) {
  if (bodyA && bodyA == bodyB) return false;
  if (IsDynamic(bodyA) || IsDynamic(bodyB)) return true;
  return (triggerA || triggerB) && (bodyA || bodyB);
}

bool OwnerTrigger(const ObjectOwner* o) { return o->collider && o->collider->trigger; }

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ObjectOwner* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectOwner* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return PairAllowed(a->body, OwnerTrigger(a), b->body, OwnerTrigger(b));
  }
};

// Bullet's world without look-ahead contacts: they sit at the body's centre, where their friction and their
// slightly tilted normals stop or jostle a ball rolling under a strong push. Fast bodies rely on the swept
// motion clamp instead (continuous mode), and the next step's real contact settles them.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void createPredictiveContacts(btScalar) override {}
};

// Velocity kept per second, as Bullet's damping for a step of `dt`: v *= 1 / (1 + drag * dt).
btScalar DragToDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const double kept = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
}

btCollisionShape* MakeShape(const Collider* c, const Vector3& worldScale) {
  const Vector3 s = glm::abs(worldScale);
  if (c->shape() == Collider::Shape::SPHERE) {
    const float r = std::abs(static_cast<const SphereCollider*>(c)->radius()) * std::max({s.x, s.y, s.z});
    return new btSphereShape(std::max(r, kMinExtent));
  }
  const Vector3 h = glm::max(0.5f * glm::abs(static_cast<const BoxCollider*>(c)->size()) * s, Vector3(kMinExtent));
  auto* box = new btBoxShape(ToBt(h));
  box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
  return box;
}

// What a shape is built from: kind, then size or radius.
Vector4 ShapeDimensions(const Collider* c) {
  if (c->shape() == Collider::Shape::SPHERE) return {1, static_cast<const SphereCollider*>(c)->radius(), 0, 0};
  return Vector4(0, static_cast<const BoxCollider*>(c)->size());
}

void ClearCompound(btCompoundShape* compound) {
  for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) compound->removeChildShapeByIndex(i);
}

// Seams: a ball rolling across two boxes laid flush meets the second box's (rounded) edge, whose slanted normal
// would throw it into the air. A sphere's contact with the edge of a box that does not move freely, with the sphere
// level with one of the faces meeting there, is taken as a contact with that face.
bool FlattenSeamContact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b,
                        int, int) {
  const bool sphereIsA = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* sphere = sphereIsA ? a : b;
  const btCollisionObjectWrapper* box = sphereIsA ? b : a;
  if (sphere->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
      box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE || !box->getCollisionObject()->isStaticOrKinematicObject())
    return false;
  const btTransform& boxTransform = box->getWorldTransform();
  const btVector3 center = sphere->getWorldTransform().getOrigin();
  const btVector3 local = boxTransform.invXform(center);
  // The sphere-box test rounds the box's edges by its margin; within that band the normal slants too.
  const auto* shape = static_cast<const btBoxShape*>(box->getCollisionShape());
  const btVector3 half = shape->getHalfExtentsWithMargin();
  const btVector3 core = shape->getHalfExtentsWithoutMargin();
  int outside = 0;
  for (int i = 0; i < 3; ++i) outside += btFabs(local[i]) > core[i];
  if (outside < 2) return false;  // a face contact already
  // The face whose normal is nearest the contact's (normal from the box towards the sphere).
  const btVector3 towardsSphere = sphereIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  const btVector3 n = boxTransform.getBasis().transpose() * towardsSphere;
  const int axis = n.closestAxis();
  const btScalar sign = n[axis] >= 0 ? 1 : -1;
  const btScalar radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
  const btScalar distance = sign * local[axis] - half[axis] - radius;
  if (distance < -(btScalar(0.02) + btScalar(0.02) * radius) || distance > cp.getDistance()) return false;
  const btVector3 faceNormal = boxTransform.getBasis().getColumn(axis) * sign;
  const btVector3 onSphere = center - faceNormal * radius;
  const btVector3 onBox = center - faceNormal * (radius + distance);
  if (sphereIsA) {
    cp.m_normalWorldOnB = faceNormal;
    cp.m_positionWorldOnA = onSphere;
    cp.m_positionWorldOnB = onBox;
  } else {
    cp.m_normalWorldOnB = -faceNormal;
    cp.m_positionWorldOnA = onBox;
    cp.m_positionWorldOnB = onSphere;
  }
  cp.m_localPointA = a->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = b->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
  cp.m_distance1 = distance;
  return true;
}

struct ContactRecord {
  uint64_t key;
  uint32_t order;
  Collider* low;
  Collider* high;
  uint32_t lowId, highId;
  Vector3 point;
  Vector3 normal;  // towards the low collider
  float separation;
  float impulse;
};

struct Pair {
  uint64_t key;
  Collider* low;
  Collider* high;
  uint32_t lowId, highId;
  uint32_t first, count;
};

enum class Phase { ENTER, STAY, EXIT };

bool Valid(const Collider* c, uint32_t id) {
  const ColliderData* d = PhysicsAccess::Data(c);
  return d && d->registered && d->id == id;
}

}  // namespace

Pose WorldPose(const Transform* t) {
  Pose p{t->localPosition(), t->localRotation(), t->localScale()};
  for (const Transform* a = t->parent(); a; a = a->parent()) {
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  return p;
}

Pose PoseRelativeTo(const Transform* t, const Transform* root) {
  if (t == root) return {};
  Pose p{t->localPosition(), t->localRotation(), t->localScale()};
  for (const Transform* a = t->parent(); a && a != root; a = a->parent()) {
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  return p;
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet leaves its exact sphere-box test off and falls back to the general convex test, which misses
  // contacts now and then between a ball and a long box; use the exact one.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;

  std::vector<ContactRecord> records;
  std::vector<Pair> current, previous;
  std::vector<uint32_t> exits, enters, stays;
  std::vector<ContactPoint> contactScratch;
  std::vector<Behaviour*> behaviourScratch;
  bool delivering = false;

  Impl() {
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gContactAddedCallback = &FlattenSeamContact;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));  // each body carries its own gravity
  }
};

namespace {
ColliderData* Resolve(const ObjectOwner* owner, int index) {
  if (owner->collider) return owner->collider;
  BodyData* b = owner->body;
  if (!b || b->solids.empty()) return nullptr;
  if (b->rb->getCollisionShape() != b->compound) return b->solids[0];
  if (index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
  return nullptr;
}

Rigidbody* FindBody(const Collider* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* r = t->gameObject()->GetComponent<Rigidbody>(); r && PhysicsAccess::Data(r) && PhysicsAccess::Data(r)->registered)
      return r;
  return nullptr;
}
}  // namespace

ColliderData* PhysicsAccess::Data(const Collider* c) { return c->data_; }
BodyData* PhysicsAccess::Data(const Rigidbody* r) { return r->data_; }

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld();  // lives for the process; Reset() empties it
  return *world;
}

PhysicsWorld::PhysicsWorld() { std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu); }

PhysicsWorld::Impl& PhysicsWorld::impl() {
  if (!impl_) {
    impl_ = std::make_unique<Impl>();
    impl_->world.getSolverInfo().m_numIterations = solverIterations_;
  }
  return *impl_;
}

void PhysicsWorld::QueueCollider(ColliderData* d) {
  if (d->queued) return;
  d->queued = true;
  colliderQueue_.push_back(d);
}

void PhysicsWorld::QueueBody(BodyData* b) {
  if (b->queued) return;
  b->queued = true;
  bodyQueue_.push_back(b);
}

/* COLLIDERS */

void PhysicsWorld::AddCollider(Collider* c) {
  if (!c->data_) {
    c->data_ = new ColliderData();
    c->data_->collider = c;
  }
  ColliderData* d = c->data_;
  if (d->registered) return;
  d->registered = true;
  d->id = nextId_++;
  d->listIndex = colliders_.size();
  colliders_.push_back(d);
  QueueCollider(d);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderData* d = c->data_;
  if (!d || !d->registered) return;
  d->registered = false;
  DetachFromBody(d);
  RemoveColliderObject(d);
  ColliderData* last = colliders_.back();
  colliders_[d->listIndex] = last;
  last->listIndex = d->listIndex;
  colliders_.pop_back();
  // During delivery the pairs are dropped once the hooks are done.
  if (!(impl_ && impl_->delivering)) DropPairsOf(d->id);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  if (c->data_ && c->data_->registered) QueueCollider(c->data_);
}

void PhysicsWorld::DestroyColliderData(Collider* c) {
  ColliderData* d = c->data_;
  if (!d) return;
  RemoveCollider(c);
  std::erase(colliderQueue_, d);
  delete d->object;
  delete d->shape;
  delete d;
  c->data_ = nullptr;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) const {
  const ColliderData* d = c->data_;
  if (d && d->registered && !d->queued) return d->body ? d->body->body : nullptr;
  return FindBody(c);
}

void PhysicsWorld::DetachFromBody(ColliderData* d) {
  BodyData* b = d->body;
  if (!b) return;
  d->body = nullptr;
  d->owner.body = nullptr;
  auto it = std::find(b->solids.begin(), b->solids.end(), d);
  if (it != b->solids.end()) {
    // The body's shape refers to this collider's: take it out before the shape can change.
    RemoveBodyFromWorld(b);
    b->solids.erase(it);
    ClearCompound(b->compound);
    b->rb->setCollisionShape(b->compound);
    QueueBody(b);
  }
}

void PhysicsWorld::AddColliderObject(ColliderData* d) {
  if (d->objectInWorld || !d->object) return;
  impl().world.addCollisionObject(d->object, static_cast<int>(1u << d->layer), static_cast<int>(layerMasks_[d->layer]));
  d->objectInWorld = true;
  Watch(d);
}

void PhysicsWorld::RemoveColliderObject(ColliderData* d) {
  if (!d->objectInWorld) return;
  Unwatch(d);
  if (!d->body) WakeTouching(d->object);
  impl_->world.removeCollisionObject(d->object);
  d->objectInWorld = false;
}

void PhysicsWorld::Watch(ColliderData* d) {
  Transform* t = d->collider->transform();
  d->watched = t;
  d->nextWatched = static_cast<ColliderData*>(t->watcher());
  t->SetWatcher(d);
  d->watchIndex = watchedLayers_.size();
  watchedLayers_.push_back({&d->collider->gameObject()->layer, d->layer, d});
}

void PhysicsWorld::Unwatch(ColliderData* d) {
  Transform* t = d->watched;
  if (!t) return;
  ColliderData* first = static_cast<ColliderData*>(t->watcher());
  if (first == d) {
    t->SetWatcher(d->nextWatched);
  } else {
    ColliderData* p = first;
    while (p->nextWatched != d) p = p->nextWatched;
    p->nextWatched = d->nextWatched;
  }
  d->watched = nullptr;
  d->nextWatched = nullptr;
  const WatchedLayer last = watchedLayers_.back();
  watchedLayers_[d->watchIndex] = last;
  last.collider->watchIndex = d->watchIndex;
  watchedLayers_.pop_back();
}

void PhysicsWorld::PlaceColliderObject(ColliderData* d) {
  const Pose& p = d->pose;
  const Vector3 center = p.position + p.rotation * (d->collider->center() * p.scale);
  d->object->setWorldTransform(ToBt(center, p.rotation));
  d->object->setInterpolationWorldTransform(d->object->getWorldTransform());
}

void PhysicsWorld::BuildCollider(ColliderData* d) {
  Collider* c = d->collider;
  DetachFromBody(d);
  RemoveColliderObject(d);
  Rigidbody* body = FindBody(c);
  BodyData* b = body ? body->data_ : nullptr;
  const Pose pose = WorldPose(c->transform());
  const Vector4 dims = ShapeDimensions(c);
  if (!d->shape || dims != d->builtDimensions || pose.scale != d->builtScale) {  // pooled objects keep theirs
    delete d->shape;
    d->shape = MakeShape(c, pose.scale);
    d->builtScale = pose.scale;
    d->builtDimensions = dims;
  }
  d->trigger = c->isTrigger();
  d->layer = std::clamp(c->gameObject()->layer, 0, 31);
  d->body = b;
  if (b && !d->trigger) {
    d->owner = {nullptr, b};
    d->pose = PoseRelativeTo(c->transform(), body->transform());
    b->solids.push_back(d);
    RemoveBodyFromWorld(b);
    QueueBody(b);
    return;
  }
  d->owner = {d, b};
  if (!d->object) d->object = new btCollisionObject();
  btCollisionObject* o = d->object;
  o->setCollisionShape(d->shape);
  o->setUserPointer(&d->owner);
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (d->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else if (c->shape() == Collider::Shape::BOX) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  o->setCollisionFlags(flags);
  // Static objects sleep so the step skips their bounds; a body's trigger stays awake to meet static ones.
  o->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o->setFriction(c->friction());
  o->setRestitution(c->bounciness());
  d->pose = pose;
  PlaceColliderObject(d);
  AddColliderObject(d);
}

/* BODIES */

void PhysicsWorld::AddBody(Rigidbody* r) {
  if (!r->data_) {
    r->data_ = new BodyData();
    r->data_->body = r;
  }
  BodyData* b = r->data_;
  if (b->registered) return;
  impl();
  b->registered = true;
  b->listIndex = bodies_.size();
  bodies_.push_back(b);
  if (!b->rb) {
    b->compound = new btCompoundShape(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound);
    b->rb = new btRigidBody(info);
    b->owner = {nullptr, b};
    b->rb->setUserPointer(&b->owner);
  }
  b->solids.clear();
  ClearCompound(b->compound);
  b->rb->setCollisionShape(b->compound);
  const Pose p = WorldPose(r->transform());
  b->rb->setCenterOfMassTransform(ToBt(p.position, p.rotation));
  b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  b->synced = p;
  b->layer = std::clamp(r->gameObject()->layer, 0, 31);
  b->kinematic = r->isKinematic_;
  b->moveTarget = b->moveRotationTarget = false;
  ApplyBodySettings(b);
  if (!b->kinematic) {
    b->rb->setLinearVelocity(ToBt(r->velocity_) * b->rb->getLinearFactor());
    b->rb->setAngularVelocity(ToBt(r->angularVelocity_) * b->rb->getAngularFactor());
  }
  AddBodyToWorld(b);
  b->adopt = true;
  QueueBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* r) {
  BodyData* b = r->data_;
  if (!b || !b->registered) return;
  if (!b->kinematic) {
    r->velocity_ = FromBt(b->rb->getLinearVelocity());
    r->angularVelocity_ = FromBt(b->rb->getAngularVelocity());
  }
  RemoveBodyFromWorld(b);
  b->registered = false;
  BodyData* last = bodies_.back();
  bodies_[b->listIndex] = last;
  last->listIndex = b->listIndex;
  bodies_.pop_back();
  // Its colliders fall back to another body or to static.
  for (ColliderData* d : colliders_) {
    if (d->body != b) continue;
    DetachFromBody(d);
    RemoveColliderObject(d);
    QueueCollider(d);
  }
  b->solids.clear();
}

void PhysicsWorld::DestroyBodyData(Rigidbody* r) {
  BodyData* b = r->data_;
  if (!b) return;
  RemoveBody(r);
  std::erase(bodyQueue_, b);
  delete b->rb;
  delete b->compound;
  delete b;
  r->data_ = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* r) {
  BodyData* b = r->data_;
  if (!b || !b->registered) return;
  const bool wasInWorld = b->inWorld;
  RemoveBodyFromWorld(b);
  ApplyBodySettings(b);
  if (wasInWorld) AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyData* b) {
  if (b->inWorld || !b->registered) return;
  impl().world.addRigidBody(b->rb, static_cast<int>(1u << b->layer), static_cast<int>(layerMasks_[b->layer]));
  b->inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyData* b) {
  if (!b->inWorld) return;
  impl_->world.removeRigidBody(b->rb);
  b->inWorld = false;
}

void PhysicsWorld::ApplyBodySettings(BodyData* b) {
  Rigidbody* r = b->body;
  btRigidBody* rb = b->rb;
  const bool kinematic = r->isKinematic_;
  const bool toKinematic = kinematic && !b->kinematic;
  const bool toDynamic = !kinematic && b->kinematic;
  if (toKinematic) {
    r->velocity_ = FromBt(rb->getLinearVelocity());
    r->angularVelocity_ = FromBt(rb->getAngularVelocity());
  }
  b->kinematic = kinematic;

  const int c = r->constraints_;
  const btVector3 linearFactor((c & RigidbodyConstraints::FREEZE_POSITION_X) ? 0 : 1,
                               (c & RigidbodyConstraints::FREEZE_POSITION_Y) ? 0 : 1,
                               (c & RigidbodyConstraints::FREEZE_POSITION_Z) ? 0 : 1);
  const btVector3 angularFactor((c & RigidbodyConstraints::FREEZE_ROTATION_X) ? 0 : 1,
                                (c & RigidbodyConstraints::FREEZE_ROTATION_Y) ? 0 : 1,
                                (c & RigidbodyConstraints::FREEZE_ROTATION_Z) ? 0 : 1);
  if (kinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(r->mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = b->solids.size() == 1 ? b->solids[0]->shape : rb->getCollisionShape();
    if (shape && !(shape == b->compound && b->compound->getNumChildShapes() == 0))
      shape->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
  }
  // setMassProps marks a massless body static; a kinematic body is not.
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setLinearFactor(linearFactor);
  rb->setAngularFactor(angularFactor);
  rb->updateInertiaTensor();
  rb->setGravity(!kinematic && r->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  rb->setDamping(DragToDamping(r->drag_, stepSeconds_), DragToDamping(r->angularDrag_, stepSeconds_));
  rb->setSleepingThresholds(kSleepThreshold, kSleepThreshold);

  float ccdThreshold = 0, sweptRadius = 0;
  if (!kinematic && r->detectionMode_ == CollisionDetectionMode::CONTINUOUS && !b->solids.empty()) {
    btVector3 mn, mx;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * btScalar(0.5);
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    ccdThreshold = 0.5f * smallest;
    sweptRadius = 0.9f * smallest;
  }
  rb->setCcdMotionThreshold(ccdThreshold);
  rb->setCcdSweptSphereRadius(sweptRadius);

  if (kinematic) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->clearForces();
    rb->forceActivationState(DISABLE_DEACTIVATION);
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
  } else {
    if (toDynamic) {
      rb->clearForces();
      rb->setLinearVelocity(ToBt(r->velocity_) * linearFactor);
      rb->setAngularVelocity(ToBt(r->angularVelocity_) * angularFactor);
    }
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
}

void PhysicsWorld::BuildBodyShape(BodyData* b) {
  Rigidbody* r = b->body;
  RemoveBodyFromWorld(b);
  ClearCompound(b->compound);
  std::sort(b->solids.begin(), b->solids.end(), [](const ColliderData* x, const ColliderData* y) { return x->id < y->id; });
  const Pose bp = WorldPose(r->transform());
  const Quaternion inverseRotation = glm::inverse(bp.rotation);
  const bool single = b->solids.size() == 1 && b->solids[0]->collider->gameObject() == r->gameObject() &&
                      b->solids[0]->collider->center() == Vector3(0);
  if (single) {
    b->rb->setCollisionShape(b->solids[0]->shape);
  } else {
    for (ColliderData* d : b->solids) {
      const Pose cp = WorldPose(d->collider->transform());
      const Vector3 center = cp.position + cp.rotation * (d->collider->center() * cp.scale);
      const Vector3 origin = inverseRotation * (center - bp.position);
      b->compound->addChildShape(ToBt(origin, glm::normalize(inverseRotation * cp.rotation)), d->shape);
    }
    b->compound->recalculateLocalAabb();
    b->rb->setCollisionShape(b->compound);
  }
  if (!b->solids.empty()) {
    b->rb->setFriction(b->solids[0]->collider->friction());
    b->rb->setRestitution(b->solids[0]->collider->bounciness());
  }
  ApplyBodySettings(b);
  AddBodyToWorld(b);
}

void PhysicsWorld::TeleportBody(Rigidbody* r) {
  BodyData* b = r->data_;
  if (!b || !b->registered) return;
  const Pose p = WorldPose(r->transform());
  const btTransform x = ToBt(p.position, p.rotation);
  b->rb->setWorldTransform(x);
  b->rb->setInterpolationWorldTransform(x);
  if (!b->kinematic) b->rb->setCenterOfMassTransform(x);
  if (b->inWorld) impl().world.updateSingleAabb(b->rb);
  if (!b->kinematic) b->rb->activate(true);
  b->synced = p;
}

/* SETTINGS */

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  for (BodyData* b : bodies_) {
    if (b->kinematic || !b->body->useGravity_) continue;
    b->rb->setGravity(ToBt(gravity));
    b->rb->activate(true);
  }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("physics: layer out of range (" + std::to_string(a) + ", " + std::to_string(b) + ")");
    return;
  }
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  } else {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  }
  ReaddAll();
}

void PhysicsWorld::ReaddAll() {
  if (!impl_) return;
  for (BodyData* b : bodies_) {
    if (!b->inWorld) continue;
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
  }
  for (ColliderData* d : colliders_) {
    if (!d->objectInWorld) continue;
    impl_->world.removeCollisionObject(d->object);
    impl_->world.addCollisionObject(d->object, static_cast<int>(1u << d->layer),
                                    static_cast<int>(layerMasks_[d->layer]));
  }
}

void PhysicsWorld::SetSolverIterations(int iterations) {
  solverIterations_ = std::clamp(iterations, 1, 255);
  if (impl_) impl_->world.getSolverInfo().m_numIterations = solverIterations_;
}

/* STEP */

void PhysicsWorld::Flush() {
  if (colliderQueue_.empty() && bodyQueue_.empty()) return;
  impl();
  // Newly enabled bodies take over the colliders below them.
  std::vector<Collider*> below;
  for (size_t i = 0; i < bodyQueue_.size(); ++i) {
    BodyData* b = bodyQueue_[i];
    if (!b->registered || !b->adopt) continue;
    b->adopt = false;
    below.clear();
    b->body->gameObject()->GetComponentsInChildren(below, false);
    for (Collider* c : below)
      if (c->data_ && c->data_->registered) QueueCollider(c->data_);
  }
  for (size_t i = 0; i < colliderQueue_.size(); ++i) {
    ColliderData* d = colliderQueue_[i];
    d->queued = false;
    if (d->registered) BuildCollider(d);
  }
  colliderQueue_.clear();
  for (size_t i = 0; i < bodyQueue_.size(); ++i) {
    BodyData* b = bodyQueue_[i];
    b->queued = false;
    if (b->registered) BuildBodyShape(b);
  }
  bodyQueue_.clear();
}

void PhysicsWorld::SyncBodies() {
  const float dt = stepSeconds_;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyData* b = bodies_[i];
    Rigidbody* r = b->body;
    Transform* t = r->transform();
    btRigidBody* rb = b->rb;
    if (r->gameObject()->layer != b->layer) {
      RemoveBodyFromWorld(b);
      b->layer = std::clamp(r->gameObject()->layer, 0, 31);
      AddBodyToWorld(b);
    }
    const Pose p = WorldPose(t);

    // Solid shapes follow world scale and their placement under the body.
    bool reshape = false;
    for (ColliderData* d : b->solids) {
      const Transform* ct = d->collider->transform();
      const Pose rel = PoseRelativeTo(ct, t);
      if (rel != d->pose || p.scale * rel.scale != d->builtScale) reshape = true;
    }
    if (reshape) {
      RemoveBodyFromWorld(b);
      for (ColliderData* d : b->solids) {
        const Pose rel = PoseRelativeTo(d->collider->transform(), t);
        d->pose = rel;
        d->builtScale = p.scale * rel.scale;
        delete d->shape;
        d->shape = MakeShape(d->collider, d->builtScale);
        d->builtDimensions = ShapeDimensions(d->collider);
      }
      BuildBodyShape(b);
    }

    if (b->kinematic) {
      const Vector3 position = b->moveTarget ? b->movePosition : p.position;
      const Quaternion rotation = b->moveRotationTarget ? b->moveRotation : p.rotation;
      // Bullet derives the kinematic velocity from the previous placement to this one.
      rb->setWorldTransform(ToBt(position, rotation));
      b->preStepVelocity = dt > 0 ? (position - FromBt(rb->getInterpolationWorldTransform().getOrigin())) / dt : Vector3(0);
      continue;
    }
    if (b->moveTarget || b->moveRotationTarget) {
      if (b->moveTarget) t->SetPosition(b->movePosition);
      if (b->moveRotationTarget) t->SetRotation(b->moveRotation);
      b->moveTarget = b->moveRotationTarget = false;
      TeleportBody(r);
    } else if (p.position != b->synced.position || p.rotation != b->synced.rotation) {
      TeleportBody(r);  // moved by code: placed there, velocities kept
    }
    b->preStepVelocity = FromBt(rb->getLinearVelocity());
  }
}

void PhysicsWorld::SyncColliders() {
  Impl& w = *impl_;
  // Only colliders whose transform, or an ancestor of it, was written since the last sync may have moved; add
  // those whose object changed layer. They are handled in list order, as a walk over every collider would.
  std::vector<ColliderData*>& candidates = candidates_;
  candidates.clear();
  const auto list = [&candidates](ColliderData* d) {
    if (d->candidate) return;
    d->candidate = true;
    candidates.push_back(d);
  };
  for (const WatchedLayer& l : watchedLayers_)
    if (*l.layer != l.built) list(l.collider);
  Transform::TakeMoved(movedScratch_);
  for (Transform* moved : movedScratch_) {
    if (!moved->watchedBelow()) continue;
    walkScratch_.assign(1, moved);
    while (!walkScratch_.empty()) {
      Transform* t = walkScratch_.back();
      walkScratch_.pop_back();
      for (auto* d = static_cast<ColliderData*>(t->watcher()); d; d = d->nextWatched) list(d);
      for (Transform* child : t->children())
        if (child->watchedBelow()) walkScratch_.push_back(child);
    }
  }
  if (candidates.size() > 1)
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderData* a, const ColliderData* b) { return a->listIndex < b->listIndex; });
  for (ColliderData* d : candidates) {
    d->candidate = false;
    if (!d->objectInWorld) continue;
    Collider* c = d->collider;
    if (c->gameObject()->layer != d->layer) {
      BuildCollider(d);
      continue;
    }
    const Pose p = WorldPose(c->transform());
    if (p == d->pose) continue;
    if (p.scale != d->builtScale) {
      BuildCollider(d);
      continue;
    }
    d->pose = p;
    PlaceColliderObject(d);
    w.world.updateSingleAabb(d->object);
    if (!d->body) WakeTouching(d->object);
  }
}

void PhysicsWorld::WakeTouching(const btCollisionObject* object) {
  if (!impl_) return;
  btDispatcher* dispatcher = impl_->world.getDispatcher();
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == object ? m->getBody1() : m->getBody1() == object ? m->getBody0() : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::WriteBack() {
  for (BodyData* b : bodies_) {
    Transform* t = b->body->transform();
    if (b->kinematic) {
      if (b->moveTarget) t->SetPosition(b->movePosition);
      if (b->moveRotationTarget) t->SetRotation(b->moveRotation);
      b->moveTarget = b->moveRotationTarget = false;
      continue;
    }
    if (!b->rb->isActive()) continue;
    const btTransform& x = b->rb->getWorldTransform();
    t->SetPosition(FromBt(x.getOrigin()));
    t->SetRotation(glm::normalize(FromBt(x.getRotation())));
    b->synced = WorldPose(t);
  }
}

void PhysicsWorld::GatherContacts() {
  Impl& w = *impl_;
  w.records.clear();
  w.current.clear();
  btDispatcher* dispatcher = w.world.getDispatcher();
  uint32_t order = 0;
  for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const ObjectOwner* oa = OwnerOf(m->getBody0());
    const ObjectOwner* ob = OwnerOf(m->getBody1());
    if (!oa || !ob) continue;
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderData* a = Resolve(oa, pt.m_index0);
      ColliderData* b = Resolve(ob, pt.m_index1);
      if (!a || !b || a == b || !a->registered || !b->registered) continue;
      if (!PairAllowed(a->body, a->trigger, b->body, b->trigger) || !LayersCollide(a->layer, b->layer)) continue;
      const bool aLow = a->id < b->id;
      ColliderData* lo = aLow ? a : b;
      ColliderData* hi = aLow ? b : a;
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from B towards A
      if (!aLow) normal = -normal;
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      w.records.push_back({(static_cast<uint64_t>(lo->id) << 32) | hi->id, order++, lo->collider, hi->collider, lo->id,
                           hi->id, point, normal, pt.getDistance(), pt.getAppliedImpulse()});
    }
  }
  std::sort(w.records.begin(), w.records.end(), [](const ContactRecord& x, const ContactRecord& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  for (uint32_t i = 0; i < w.records.size();) {
    uint32_t j = i;
    while (j < w.records.size() && w.records[j].key == w.records[i].key) ++j;
    const ContactRecord& r = w.records[i];
    w.current.push_back({r.key, r.low, r.high, r.lowId, r.highId, i, j - i});
    i = j;
  }
}

void PhysicsWorld::DropPairsOf(uint32_t id) {
  if (!impl_) return;
  std::erase_if(impl_->previous, [id](const Pair& p) { return p.lowId == id || p.highId == id; });
}

namespace {

void SendSide(PhysicsWorld::Impl& w, Phase phase, bool trigger, const Pair& pair, bool lowSide) {
  Collider* self = lowSide ? pair.low : pair.high;
  Collider* other = lowSide ? pair.high : pair.low;
  const ColliderData* sd = PhysicsAccess::Data(self);
  const ColliderData* od = PhysicsAccess::Data(other);

  std::vector<Behaviour*>& targets = w.behaviourScratch;
  targets.clear();
  GameObject* own = self->gameObject();
  GameObject* bodyObject = sd->body ? sd->body->body->gameObject() : nullptr;
  for (GameObject* go : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!go) continue;
    for (const auto& c : go->components())
      if (c->IsBehaviour() && c->IsAlive()) targets.push_back(static_cast<Behaviour*>(c.get()));
  }

  if (trigger) {
    for (Behaviour* b : targets) {
      if (!b->IsAlive() || !b->awakeCalled()) continue;
      switch (phase) {
        case Phase::ENTER: World::Call(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); }); break;
        case Phase::STAY: World::Call(b, "OnTriggerStay", [&] { b->OnTriggerStay(other); }); break;
        case Phase::EXIT: World::Call(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); }); break;
      }
    }
    return;
  }

  Collision collision;
  collision.collider = other;
  collision.rigidbody = od->body ? od->body->body : nullptr;
  const Vector3 selfVelocity = sd->body ? sd->body->preStepVelocity : Vector3(0);
  const Vector3 otherVelocity = od->body ? od->body->preStepVelocity : Vector3(0);
  collision.relativeVelocity = selfVelocity - otherVelocity;
  w.contactScratch.clear();
  if (phase != Phase::EXIT) {
    for (uint32_t i = pair.first; i < pair.first + pair.count; ++i) {
      const ContactRecord& r = w.records[i];
      const Vector3 normal = lowSide ? r.normal : -r.normal;
      w.contactScratch.push_back({r.point, normal, r.separation, self, other});
      collision.impulse += normal * r.impulse;
    }
  }
  collision.contacts = std::span<const ContactPoint>(w.contactScratch.data(), w.contactScratch.size());
  for (Behaviour* b : targets) {
    if (!b->IsAlive() || !b->awakeCalled()) continue;
    switch (phase) {
      case Phase::ENTER: World::Call(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); }); break;
      case Phase::STAY: World::Call(b, "OnCollisionStay", [&] { b->OnCollisionStay(collision); }); break;
      case Phase::EXIT: World::Call(b, "OnCollisionExit", [&] { b->OnCollisionExit(collision); }); break;
    }
  }
}

void Deliver(PhysicsWorld::Impl& w, Phase phase, const Pair& pair) {
  if (!Valid(pair.low, pair.lowId) || !Valid(pair.high, pair.highId)) return;
  const bool trigger = PhysicsAccess::Data(pair.low)->trigger || PhysicsAccess::Data(pair.high)->trigger;
  SendSide(w, phase, trigger, pair, true);
  if (!Valid(pair.low, pair.lowId) || !Valid(pair.high, pair.highId)) return;
  SendSide(w, phase, trigger, pair, false);
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
  Impl& w = *impl_;
  w.exits.clear();
  w.enters.clear();
  w.stays.clear();
  size_t i = 0, j = 0;
  while (i < w.previous.size() || j < w.current.size()) {
    if (j == w.current.size() || (i < w.previous.size() && w.previous[i].key < w.current[j].key)) {
      w.exits.push_back(static_cast<uint32_t>(i++));
    } else if (i == w.previous.size() || w.current[j].key < w.previous[i].key) {
      w.enters.push_back(static_cast<uint32_t>(j++));
    } else {
      w.stays.push_back(static_cast<uint32_t>(j++));
      ++i;
    }
  }
  w.delivering = true;
  for (uint32_t k : w.exits) Deliver(w, Phase::EXIT, w.previous[k]);
  for (uint32_t k : w.enters) Deliver(w, Phase::ENTER, w.current[k]);
  for (uint32_t k : w.stays) Deliver(w, Phase::STAY, w.current[k]);
  w.delivering = false;
  // Pairs whose collider was switched off meanwhile are gone without an exit.
  std::erase_if(w.current, [](const Pair& p) { return !Valid(p.low, p.lowId) || !Valid(p.high, p.highId); });
  std::swap(w.previous, w.current);
}

void PhysicsWorld::Step(float dt) {
  if (impl_ && impl_->delivering) {
    Log::Warning("physics: a step was asked for from a contact hook; ignored");
    return;
  }
  Impl& w = impl();
  if (dt <= 0) return;
  if (dt != stepSeconds_) {
    stepSeconds_ = dt;
    for (BodyData* b : bodies_)
      b->rb->setDamping(DragToDamping(b->body->drag_, dt), DragToDamping(b->body->angularDrag_, dt));
  }
  Flush();
  SyncBodies();
  SyncColliders();
  w.world.stepSimulation(dt, 0, dt);
  WriteBack();
  GatherContacts();
  DeliverContacts();
}

void PhysicsWorld::Reset() {
  // The objects are normally gone already (the engine empties the scene first); let go of any left.
  while (!bodies_.empty()) RemoveBody(bodies_.back()->body);
  while (!colliders_.empty()) RemoveCollider(colliders_.back()->collider);
  for (ColliderData* d : colliderQueue_) d->queued = false;
  for (BodyData* b : bodyQueue_) b->queued = false;
  colliderQueue_.clear();
  bodyQueue_.clear();
  impl_.reset();
  nextId_ = 1;
  gravity_ = Vector3(0, -9.81f, 0);
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
  solverIterations_ = 10;
  stepSeconds_ = 1.0f / 60.0f;
}

/* QUERIES */

namespace {

// Where the ray from + t (to - from), t in [0, 1], enters a box (half extents h, centred on `at`'s origin) or
// a sphere, with the entry normal. Exact: Bullet's convex ray test is approximate and passes through long thin
// boxes (track slabs) when the ray starts close to their surface. A ray that starts inside a shape does not
// meet it.
bool RayBox(const btTransform& at, const btVector3& h, const btVector3& from, const btVector3& to, btScalar& t,
            btVector3& normal) {
  const btVector3 a = at.invXform(from), b = at.invXform(to);
  const btVector3 d = b - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 1;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    btScalar s = -1;  // entering through the -h face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  t = enter;
  normal = at.getBasis() * local;
  return true;
}

bool RaySphere(const btVector3& center, btScalar r, const btVector3& from, const btVector3& to, btScalar& t,
               btVector3& normal) {
  const btVector3 d = to - from, m = from - center;
  const btScalar c = m.dot(m) - r * r;
  if (c <= 0) return false;  // starts inside
  const btScalar a = d.dot(d), b = m.dot(d);
  if (b >= 0 || a <= 0) return false;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar hit = (-b - btSqrt(disc)) / a;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  normal = (m + d * hit).normalized();
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHitData& out) {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return false;
  Impl& w = impl();
  Flush();
  SyncColliders();
  const float distance = std::min(maxDistance, 1e6f);
  const Vector3 to = origin + direction / length * distance;

  // The broadphase hands over every shape whose box the ray crosses; boxes and spheres are met exactly, any
  // other shape through Bullet's own test. The nearest hit wins.
  struct Callback : btBroadphaseRayCallback {
    btVector3 from, to;
    uint32_t layers = 0xFFFFFFFFu;
    bool triggers = false;
    btScalar best = 1;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btVector3 normal{0, 0, 0};

    Callback(const btVector3& f, const btVector3& t) : from(f), to(t) {
      btVector3 dir = t - f;
      dir.normalize();
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
      }
      m_lambda_max = dir.dot(t - f);
    }
    void Take(const btCollisionObject* o, int index, btScalar t, const btVector3& n) {
      if (t >= best && object) return;
      best = t;
      object = o;
      child = index;
      normal = n;
    }
    void Test(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& at, int index) {
      btScalar t = 0;
      btVector3 n;
      switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
          if (RayBox(at, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, t, n))
            Take(o, index, t, n);
          break;
        case SPHERE_SHAPE_PROXYTYPE:
          if (RaySphere(at.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from, to, t, n))
            Take(o, index, t, n);
          break;
        case COMPOUND_SHAPE_PROXYTYPE: {
          const auto* compound = static_cast<const btCompoundShape*>(shape);
          for (int i = 0; i < compound->getNumChildShapes(); ++i)
            Test(o, compound->getChildShape(i), at * compound->getChildTransform(i), i);
          break;
        }
        default: {
          btCollisionWorld::ClosestRayResultCallback single(from, to);
          btTransform a, b;
          a.setIdentity();
          b.setIdentity();
          a.setOrigin(from);
          b.setOrigin(to);
          btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, at, single);
          if (single.hasHit()) Take(o, index, single.m_closestHitFraction, single.m_hitNormalWorld);
        }
      }
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layers)) return true;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const ObjectOwner* owner = OwnerOf(o);
      if (!owner || (!triggers && OwnerTrigger(owner))) return true;
      Test(o, o->getCollisionShape(), o->getWorldTransform(), -1);
      return true;
    }
  };
  Callback cb(ToBt(origin), ToBt(to));
  cb.layers = static_cast<uint32_t>(layerMask);
  cb.triggers = hitTriggers;
  w.world.getBroadphase()->rayTest(ToBt(origin), ToBt(to), cb);
  if (!cb.object) return false;
  const ColliderData* d = Resolve(OwnerOf(cb.object), cb.child);
  if (!d) return false;
  out.point = FromBt(cb.from.lerp(cb.to, cb.best));
  out.normal = glm::normalize(FromBt(cb.normal));
  out.distance = cb.best * distance;
  out.collider = d->collider;
  return true;
}

namespace {

// Steps the simulation in the main loop's fixed steps and empties it for tests.
class PhysicsModule final : public EngineModule {
 public:
  const char* Name() const override { return "physics"; }
  void OnFixedStep(float fixedDeltaTime) override { PhysicsWorld::Get().Step(fixedDeltaTime); }
  void OnReset() override { PhysicsWorld::Get().Reset(); }
};

PhysicsModule physicsModule;
const bool physicsModuleRegistered = (Modules::Register(&physicsModule), true);

}  // namespace

}  // namespace engine::detail
