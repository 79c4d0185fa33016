// Bodies and colliders built from a scene file: their fields, and their copies.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/physics/physics_fixture.h"

ENGINE_REGISTER_COMPONENT_AS(physics_test::ContactJournal, "Test::ContactJournal");

namespace physics_test {
namespace {

using SceneFields = PhysicsTest;

TEST_F(SceneFields, FileSetsFieldsAndCopiesKeepThem) {
  engine::GameObject* run = engine::SceneFile::InstantiatePrefab("physics/plate_and_ball");
  ASSERT_NE(run, nullptr);
  engine::GameObject* plate = run->transform()->Find("Plate")->gameObject();
  auto* body = run->transform()->Find("Ball")->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 2);
  EXPECT_EQ(body->angularDrag(), 0);
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FREEZE_ROTATION);
  EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::CONTINUOUS);
  std::vector<engine::BoxCollider*> boxes = plate->GetComponents<engine::BoxCollider>();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0]->size(), engine::Vector3(6, 2, 10));
  EXPECT_EQ(boxes[0]->center(), engine::Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(boxes[0]->friction(), 0.2f);
  EXPECT_TRUE(boxes[1]->isTrigger());
  EXPECT_FALSE(boxes[2]->enabled());

  Journal(body);
  Step(60);
  EXPECT_EQ(Count("Ball", "trigger-enter", "Plate"), 1);
  EXPECT_EQ(Count("Ball", "enter", "Plate"), 1);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);

  // A copy lands on its own and keeps every field.
  engine::GameObject* copy = engine::Instantiate(run, nullptr, true);
  copy->transform()->SetLocalPosition({20, 0, 0});
  auto* copiedBody = copy->transform()->Find("Ball")->gameObject()->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(copiedBody->mass(), 2);
  EXPECT_EQ(copiedBody->collisionDetectionMode(), engine::CollisionDetectionMode::CONTINUOUS);
  EXPECT_FALSE(copy->transform()->Find("Plate")->gameObject()->GetComponents<engine::BoxCollider>()[2]->enabled());
  copiedBody->SetPosition({20, 2, 1});
  Step(60);
  EXPECT_NEAR(copiedBody->transform()->position().x, 20, 1e-3f);
  EXPECT_NEAR(copiedBody->transform()->position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
