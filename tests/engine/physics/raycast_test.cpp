// Raycasts meet boxes and spheres where they are: rays grazing a long thin slab close to its surface (the run's
// track pieces) hit it at the true distance, a ray that starts inside a shape does not meet it, and the
// nearest of several shapes wins; a static collider follows its ancestors' moves.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Raycasts = PhysicsTest;

TEST_F(Raycasts, RaysCloseToALongTiltedSlabHitItAtTheTrueDistance) {
  // A 12 x 2 x 370 slab tilted 45 degrees far from the origin, like a long tunnel's floor.
  const engine::Vector3 centre{5, -2900, 2500};
  engine::BoxCollider* slab = Box("Slab", centre, {12, 2, 370}, {45, 0, 0});
  Step(1);
  const engine::Vector3 up = glm::normalize(engine::Vector3(0, 1, 1));       // the slab's top normal
  const engine::Vector3 along = glm::normalize(engine::Vector3(0, -1, 1));   // down the slab
  const engine::Vector3 dir = glm::normalize(engine::Vector3(0, -1, 0.3f));  // a falling ball's path
  for (float x : {-0.5f, 4.0f, 10.5f})
    for (float s : {-150.0f, 0.0f, 120.0f})
      for (float above : {0.05f, 0.3f, 1.0f, 3.0f}) {
        const engine::Vector3 from = centre + engine::Vector3(x - 5, 0, 0) + along * s + up * (1.0f + above);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(from, dir, hit, 50)) << x << " " << s << " " << above;
        EXPECT_EQ(hit.collider, slab);
        EXPECT_NEAR(hit.distance, above / glm::dot(-dir, up), 1e-3f) << x << " " << s << " " << above;
        EXPECT_NEAR(glm::dot(hit.normal, up), 1.0f, 1e-4f);
      }
  // Past its side it is missed.
  EXPECT_FALSE(engine::Physics::Raycast(centre + engine::Vector3(6.2f, 0, 0) + up * 1.3f, dir, 50));
}

TEST_F(Raycasts, ARayStartingInsideAShapeDoesNotMeetItAndTheNearestShapeWins) {
  Box("Near", {0, 0, 5}, {2, 2, 2});
  Box("Far", {0, 0, 10}, {2, 2, 2});
  Ball("Ball", {0, 0, 0}, 1.0f)->SetKinematic(true);
  Step(1);
  engine::RaycastHit hit;
  // From the ball's centre: the ball itself is not met; the near box is.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // From inside the near box: the far one.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Far");
  // Towards the ball from outside: its surface.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ball");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 3.9f));
}

TEST_F(Raycasts, AStaticColliderFollowsEveryMoveOfItsAncestorsIncludingAMoveBack) {
  // A box two levels below a root; the root and the middle are moved by writing their fields directly.
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* mid = engine::GameObject::Create("Mid", root->transform());
  Box("Box", {0, 0, 10}, {2, 2, 2}, {0, 0, 0}, mid->transform());
  Step(1);
  const auto nearAt = [](engine::Vector3 from, engine::Vector3 dir) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(from, dir, hit, 100) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(nearAt({0, 0, 0}, {0, 0, 1}), 9.0f, 1e-4f);
  // Each placement is seen by the next query: by a ray and, for a step, by the step's own sync.
  const struct {
    engine::Vector3 rootPosition, midEuler;
    engine::Vector3 from, dir;
    float distance;
  } cases[] = {
      {{0, 0, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 14.0f},    // root moved
      {{0, 0, 5}, {0, 90, 0}, {0, 0, 5}, {1, 0, 0}, 9.0f},    // middle turned: the box is now at x = 10
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 9.0f},     // both back to their first values
      {{0, 3, 0}, {0, 0, 0}, {0, 3, 0}, {0, 0, 1}, 9.0f},     // root raised
  };
  for (bool stepFirst : {false, true})
    for (const auto& c : cases) {
      root->transform()->SetLocalPosition(c.rootPosition);
      mid->transform()->SetLocalEulerAngles(c.midEuler);
      if (stepFirst) Step(1);
      EXPECT_NEAR(nearAt(c.from, c.dir), c.distance, 1e-3f) << stepFirst << " " << c.distance;
    }
}

}  // namespace
}  // namespace physics_test
