// Camera conversions: world to screen and back agree for perspective and orthographic cameras at several
// window sizes and viewports; rays pass through the points they were cast at; known points land where
// they should.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::Vector3;

class CameraMath : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Input::SetScreen(1080, 1920, 420);  // the headless screen other tests expect
    EngineTest::TearDown();
  }
  Camera* MakeCamera(Vector3 position, Vector3 euler) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMath, WorldToScreenAndBackAgree) {
  struct Size {
    int w, h;
  } sizes[] = {{540, 960}, {1080, 1920}, {1920, 1080}, {333, 777}};
  const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 40}, {0.25f, 0.5f, 0.6f}, {10, 3, 90}};
  for (bool ortho : {false, true})
    for (const engine::Rect viewport : {engine::Rect{0, 0, 1, 1}, engine::Rect{0.25f, 0.1f, 0.5f, 0.6f}})
      for (const Size& s : sizes) {
        engine::Input::SetScreen(s.w, s.h, 160);
        Camera* cam = MakeCamera({1, 2, -3}, {12, -20, 5});
        cam->orthographic = ortho;
        cam->orthographicSize = 6;
        cam->fieldOfView = 55;
        cam->rect = viewport;
        for (const Vector3& local : points) {
          SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "perspective ") << s.w << "x" << s.h << " point "
                                          << local.x << "," << local.y << "," << local.z);
          // A point in front of the camera, given in its own frame, in world space.
          const Vector3 world = cam->transform()->TransformPoint(local);
          const Vector3 screen = cam->WorldToScreenPoint(world);
          EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth along the camera's forward
          ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f * std::max(1.0f, local.z));
          // The ray through that screen point passes through the world point.
          const engine::Ray ray = cam->ScreenPointToRay(engine::Vector2(screen));
          EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
          const float along = glm::dot(world - ray.origin, ray.direction);
          ExpectNear(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, local.z));
        }
        engine::Destroy(cam->gameObject());
        Step();
      }
}

TEST_F(CameraMath, KnownPointsLandInPlace) {
  engine::Input::SetScreen(540, 960, 160);
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // half height at depth d is d
  // Straight ahead is the centre; up and right are up and right on the screen.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {270, 960, 10}, 1e-2f);
  ExpectNear(cam->WorldToScreenPoint({10 * 540.0f / 960.0f, 0, 10}), {540, 480, 10}, 1e-2f);
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 4}), {-4 * 540.0f / 960.0f, -4, 4}, 1e-3f);
  EXPECT_EQ(cam->pixelRect(), (engine::Rect{0, 0, 540, 960}));

  // Turned to look down +x: a point ahead on +x is at the centre.
  cam->transform()->SetLocalEulerAngles({0, 90, 0});
  ExpectNear(cam->WorldToScreenPoint({7, 0, 0}), {270, 480, 7}, 1e-3f);

  // An orthographic camera maps its size to half the height, whatever the depth.
  cam->transform()->SetLocalEulerAngles({0, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToScreenPoint({0, 5, 30}), {270, 960, 30}, 1e-3f);
  ExpectNear(cam->ScreenPointToRay(engine::Vector2(270, 480)).direction, {0, 0, 1}, 1e-6f);
}

TEST_F(CameraMath, TargetTextureSetsTheScreenAndMainFollowsTheTag) {
  engine::Input::SetScreen(540, 960, 160);
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  b->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), b);
  a->targetTexture = engine::RenderTexture::Create(64, 32);
  a->depth = 5;
  EXPECT_EQ(a->pixelRect(), (engine::Rect{0, 0, 64, 32}));
  EXPECT_FLOAT_EQ(a->aspect(), 2.0f);
  ASSERT_EQ(Camera::allCameras().size(), 2u);
  EXPECT_EQ(Camera::allCameras()[0], a);  // cameras drawing into textures come first
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
