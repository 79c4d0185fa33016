// Colliders without a body of their own follow their transforms through every kind of edit: moves of an
// ancestor, turns, scaling, reparenting either way, switching off and on, destruction, layer changes, several
// colliders on one object. After each edit and the next sync (a step or a ray), the Bullet object of every
// collider is bitwise what a fresh build of that collider makes, and its broadphase box covers its shape.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::detail::PhysicsAccess;
using engine::detail::PhysicsWorld;

// What Bullet holds for a collider's own object.
struct Placement {
  float values[16] = {};  // origin, basis rows, shape size (half extents or radius)
  int group = 0;
  bool covered = false;  // broadphase box holds the shape's box
  bool operator==(const Placement& o) const {
    return std::memcmp(values, o.values, sizeof values) == 0 && group == o.group && covered == o.covered;
  }
};

Placement Read(const engine::Collider* c) {
  Placement p;
  const auto* d = PhysicsAccess::Data(c);
  if (!d || !d->objectInWorld) return p;
  const btCollisionObject* o = d->object;
  const btTransform& x = o->getWorldTransform();
  for (int i = 0; i < 3; ++i) {
    p.values[i] = x.getOrigin()[i];
    for (int j = 0; j < 3; ++j) p.values[3 + 3 * i + j] = x.getBasis()[i][j];
  }
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
    for (int i = 0; i < 3; ++i) p.values[12 + i] = h[i];
  } else {
    p.values[12] = static_cast<const btSphereShape*>(shape)->getRadius();
  }
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  p.group = proxy->m_collisionFilterGroup;
  btVector3 mn, mx;
  shape->getAabb(x, mn, mx);
  const btScalar slack = 1e-4f;
  p.covered = true;
  for (int i = 0; i < 3; ++i)
    p.covered = p.covered && proxy->m_aabbMin[i] <= mn[i] + slack && proxy->m_aabbMax[i] >= mx[i] - slack;
  return p;
}

std::string Describe(const Placement& p) {
  std::string s;
  for (float v : p.values) s += std::to_string(v) + " ";
  return s + "group " + std::to_string(p.group) + (p.covered ? "" : " NOT COVERED");
}

class MovedColliders : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    root = engine::GameObject::Create("Root")->transform();
    mid = engine::GameObject::Create("Mid", root)->transform();
    other = engine::GameObject::Create("Other")->transform();
    other->SetLocalPosition({20, 0, 0});
    box = Box("Box", {0, 0, 10}, {2, 1, 3}, {0, 30, 0}, mid);
    box->SetCenter({0.5f, 0, 0});
    boxRef = box;
    engine::GameObject* coin = engine::GameObject::Create("Coin", mid);
    coin->transform()->SetLocalPosition({3, 1, 0});
    coinTrigger = coin->AddComponent<engine::SphereCollider>();
    coinTrigger->SetRadius(0.4f);
    coinTrigger->SetTrigger(true);
    coinBox = coin->AddComponent<engine::BoxCollider>();  // a second collider on the same object
    lone = Box("Lone", {-5, 0, 0}, {1, 1, 1});
    // A kinematic body's trigger, on a child of the body.
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    carrier->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    bodyTrigger = Box("Sensor", {0, 2, 0}, {1, 1, 1}, {0, 0, 0}, carrier->transform());
    bodyTrigger->SetTrigger(true);
    Step(1);
  }

  std::vector<engine::Collider*> All() const {
    std::vector<engine::Collider*> all;
    for (engine::Collider* c : {boxRef.Get(), static_cast<engine::Collider*>(coinTrigger),
                                static_cast<engine::Collider*>(coinBox), static_cast<engine::Collider*>(lone),
                                static_cast<engine::Collider*>(bodyTrigger)})
      if (c && c->isActiveAndEnabled()) all.push_back(c);
    return all;
  }

  // Every collider as synced, then as built afresh (switched off and on, then flushed).
  void ExpectFreshBuildsMatch(const std::string& edit) {
    for (engine::Collider* c : All()) {
      const Placement synced = Read(c);
      c->SetEnabled(false);
      c->SetEnabled(true);
      PhysicsWorld::Get().Flush();
      const Placement fresh = Read(c);
      EXPECT_TRUE(fresh.covered) << edit << ": " << c->gameObject()->name;
      EXPECT_EQ(synced, fresh) << edit << ": " << c->gameObject()->name << "\n  synced " << Describe(synced)
                               << "\n  fresh  " << Describe(fresh);
    }
  }

  engine::Transform *root = nullptr, *mid = nullptr, *other = nullptr;
  engine::BoxCollider* box = nullptr;
  engine::Ref<engine::Collider> boxRef;  // reads null once the box is destroyed
  engine::SphereCollider* coinTrigger = nullptr;
  engine::BoxCollider* coinBox = nullptr;
  engine::BoxCollider* lone = nullptr;
  engine::BoxCollider* bodyTrigger = nullptr;
};

TEST_F(MovedColliders, EveryEditIsSeenByTheNextStepAndTheNextRay) {
  engine::Transform* coin = coinTrigger->transform();
  const struct {
    const char* name;
    std::function<void()> edit;
  } edits[] = {
      {"root moved", [&] { root->SetLocalPosition({1, 2, 3}); }},
      {"middle turned", [&] { mid->SetLocalEulerAngles({0, 90, 10}); }},
      {"root scaled", [&] { root->SetLocalScale({2, 1, 3}); }},
      {"collider's own object moved and turned",
       [&] {
         box->transform()->Translate({0, 1, 0});
         box->transform()->SetRotation(engine::EulerToQuaternion({5, 0, 0}));
       }},
      {"collider's own object placed in world space", [&] { box->transform()->SetPosition({4, 3, 12}); }},
      {"collider's own object turned in world space",
       [&] { box->transform()->SetRotation(engine::EulerToQuaternion({0, 15, 5})); }},
      {"coin moved to another parent, keeping its world place", [&] { coin->SetParent(other, true); }},
      {"old parent moved after the coin left", [&] { mid->SetLocalPosition({0, -4, 0}); }},
      {"new parent moved", [&] { other->SetLocalPosition({20, 5, 0}); }},
      {"coin moved back under a local placement", [&] { coin->SetParent(mid, false); }},
      {"middle moved back to the top level, then the root moved",
       [&] {
         mid->SetParent(nullptr, true);
         root->SetLocalPosition({0, 0, 0});
       }},
      {"object switched off, moved and switched on in one frame",
       [&] {
         coin->gameObject()->SetActive(false);
         coin->SetLocalPosition({-3, 0, 2});
         coin->gameObject()->SetActive(true);
       }},
      {"one of two colliders on an object switched off, then the object moved",
       [&] {
         coinBox->SetEnabled(false);
         coin->SetLocalPosition({-3, 1, 2});
       }},
      {"the other switched back on and the object moved", [&] {
         coinBox->SetEnabled(true);
         coin->SetLocalPosition({-3, 2, 2});
       }},
      {"kinematic body moved", [&] { bodyTrigger->transform()->parent()->SetLocalPosition({0, 0, -7}); }},
      {"layer changed without a move", [&] { lone->gameObject()->layer = 5; }},
      {"moved, then destroyed before the sync",
       [&] {
         box->transform()->SetLocalPosition({9, 9, 9});
         mid->SetLocalPosition({1, 1, 1});
         engine::Destroy(box->gameObject());
       }},
  };
  for (bool byRay : {false, true}) {
    SCOPED_TRACE(byRay ? "synced by a ray" : "synced by a step");
    for (const auto& e : edits) {
      e.edit();
      if (byRay)
        engine::Physics::Raycast({0, 100, 0}, {0, 1, 0}, 1);
      else
        Step(1);
      ExpectFreshBuildsMatch(e.name);
    }
    // The second round starts from where the first left off, with the destroyed box made again.
    box = Box("Box", {0, 0, 10}, {2, 1, 3}, {0, 30, 0}, mid);
    boxRef = box;
    Step(1);
  }
}

}  // namespace
}  // namespace physics_test
