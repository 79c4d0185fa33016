// The screen colour fade's timing and the orbit camera's limits, headless (the fade's pixels are checked
// under a virtual display in tests/ui/effects/post_window_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"
#include "ui/effects/camera_holder.h"
#include "ui/effects/screen_color_transition.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class ScreenFade : public testing_support::EngineTest {};

TEST_F(ScreenFade, FadeInUncoversInItsDurationThenAFadeOutCoversAgain) {
  auto* go = GameObject::Create("Camera");
  go->AddComponent<engine::Camera>();
  go->SetActive(false);  // fields first, then its creation
  auto* fade = go->AddComponent<Colr::ScreenColorTransition>();
  fade->fadeIn = true;
  fade->duration = 2;
  go->SetActive(true);
  ASSERT_NE(fade->fadeMaterial, nullptr);
  EXPECT_EQ(fade->alpha, 1);
  EXPECT_TRUE(fade->enabled());
  float elapsed = 0;
  while (fade->enabled() && elapsed < 5) {
    Step(1);
    elapsed += engine::Time::deltaTime();
  }
  EXPECT_FALSE(fade->enabled());
  EXPECT_EQ(fade->alpha, 0);
  EXPECT_NEAR(elapsed, 2.0f, 0.05f);

  fade->BeginFadeOut();
  EXPECT_TRUE(fade->enabled());
  elapsed = 0;
  while (fade->alpha < 1 && elapsed < 5) {
    Step(1);
    elapsed += engine::Time::deltaTime();
  }
  EXPECT_NEAR(elapsed, 2.0f, 0.05f);
  Step(10);
  EXPECT_TRUE(fade->enabled());  // holds the full colour
  EXPECT_EQ(fade->alpha, 1);

  // A fade starts where the last one is; its own duration leaves the field alone; a colour replaces the field.
  fade->BeginFadeIn(0.5f, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(fade->duration, 2);
  EXPECT_EQ(fade->color, engine::Color(1, 0, 0, 1));
  Step(15);
  EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
}

TEST_F(ScreenFade, WithoutItsShaderItNeverSwitchesOn) {
  engine::Resources::SetRoots({SLOPEMERGE_TEST_FIXTURES_DIR});
  auto* go = GameObject::Create("Camera");
  go->AddComponent<engine::Camera>();
  go->SetActive(false);  // fields first, then its creation
  auto* fade = go->AddComponent<Colr::ScreenColorTransition>();
  fade->fadeIn = true;
  go->SetActive(true);
  EXPECT_EQ(fade->fadeMaterial, nullptr);
  EXPECT_FALSE(fade->enabled());
  fade->BeginFadeOut(1);
  EXPECT_FALSE(fade->enabled());
}

// Feeds mouse movement each frame before the late updates, as the desktop backend does while the cursor is locked.
class LockedMotion : public engine::Behaviour {
 public:
  Vector2 perFrame{0, 0};
  void Update() override { engine::Input::FeedMouseMotion(perFrame); }
};

class OrbitCamera : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 3});
    cameraGo = GameObject::Create("Camera");
    cameraGo->AddComponent<engine::Camera>();
    cameraGo->transform()->SetLocalEulerAngles({-10, 30, 0});
    holder = cameraGo->AddComponent<CameraHolder>();
    holder->Holder = target->transform();
    CameraHolder::wheelAxis = [this] { return wheel; };
  }
  void TearDown() override {
    CameraHolder::wheelAxis = [] { return 0.0f; };
    EngineTest::TearDown();
  }
  float Distance() const { return glm::length(cameraGo->transform()->position() - target->transform()->position()); }
  int Next() const { return engine::Time::frameCount() + 1; }
  GameObject* target = nullptr;
  GameObject* cameraGo = nullptr;
  CameraHolder* holder = nullptr;
  float wheel = 0;
};

TEST_F(OrbitCamera, DistanceStartsAtItsFloorMovesTwentyPerWheelStepAndNeverGoesBelowTheFloor) {
  holder->currDistance = 1;
  Step(1);
  EXPECT_FLOAT_EQ(holder->currDistance, 2);
  EXPECT_NEAR(Distance(), 2, 1e-4);
  wheel = -1;  // one step towards the user
  Step(1);
  EXPECT_FLOAT_EQ(holder->currDistance, 22);
  EXPECT_NEAR(Distance(), 22, 1e-3);
  wheel = 3;
  for (int i = 0; i < 4; ++i) {
    Step(1);
    EXPECT_GE(holder->currDistance, 2);
    EXPECT_GE(Distance(), 2 - 1e-4);
    // Still in front of the target: the camera looks at it.
    const Vector3 forward = cameraGo->transform()->rotation() * Vector3(0, 0, 1);
    EXPECT_GT(glm::dot(forward, target->transform()->position() - cameraGo->transform()->position()), 0);
  }
}

TEST_F(OrbitCamera, PitchStaysWithinItsLimitsUnderAnyDragAndADownwardTiltIsKept) {
  Step(1);
  EXPECT_NEAR(holder->pitch, -10, 1e-3);
  EXPECT_NEAR(holder->yaw, 30, 1e-3);
  // A small drag keeps the tilt near where it was (not wrapped to the upper limit).
  engine::ScriptedInput::Press(Next(), {540, 900});
  engine::ScriptedInput::Move(Next() + 1, {540, 901});
  Step(3);
  EXPECT_NEAR(holder->pitch, -10.24f, 0.05f);

  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, 1080), y(0, 1500);
  Vector2 at{540, 900};
  for (int i = 0; i < 200; ++i) {
    at = {x(random), y(random)};
    engine::ScriptedInput::Move(Next(), at, 0);
    Step(1);
    ASSERT_GE(holder->pitch, holder->yMinLimit);
    ASSERT_LE(holder->pitch, holder->yMaxLimit);
    const Vector3 e = engine::QuaternionToEuler(cameraGo->transform()->rotation());
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    ASSERT_NEAR(pitch, holder->pitch, 0.05f);
  }
  engine::ScriptedInput::Release(Next(), at);
  Step(1);
}

TEST_F(OrbitCamera, APressInTheTopLeftCornerTurnsNothing) {
  engine::Input::SetScreen(1080, 1920, 160);  // scale 1
  Step(1);
  const float yaw = holder->yaw, pitch = holder->pitch;
  engine::ScriptedInput::Drag(Next(), {100, 1900}, {300, 1700}, 5);
  Step(3);
  EXPECT_FALSE(engine::Input::cursorLocked()) << "nothing happens there, the cursor lock neither";
  Step(5);
  EXPECT_EQ(holder->yaw, yaw);
  EXPECT_EQ(holder->pitch, pitch);
  engine::ScriptedInput::Drag(Next(), {500, 1900}, {700, 1700}, 5);
  Step(8);
  EXPECT_NE(holder->yaw, yaw);
  EXPECT_EQ(CameraHolder::ClampAngle(-370, -400, 400), -10);
  EXPECT_EQ(CameraHolder::ClampAngle(370, -20, 80), 10);
  EXPECT_EQ(CameraHolder::ClampAngle(90, -20, 80), 80);
}

TEST_F(OrbitCamera, TurningLocksTheCursorWhichTheReleaseOrTheHoldersEndGivesBack) {
  engine::Input::SetScreen(1080, 1920, 160);
  Step(1);
  auto* motion = cameraGo->AddComponent<LockedMotion>();
  engine::ScriptedInput::Press(Next(), {540, 900});
  Step(1);
  EXPECT_TRUE(engine::Input::cursorLocked());
  // Locked, the position stays put and only the reported movement turns the camera.
  const float yaw = holder->yaw;
  motion->perFrame = {10, 0};
  Step(2);
  EXPECT_NEAR(holder->yaw, yaw + 2 * 10 * CameraHolder::kAxisPerPixel * holder->xRotate * 0.02f, 1e-3);
  EXPECT_EQ(engine::Input::mousePosition(), Vector2(540, 900));
  motion->perFrame = {0, 0};
  engine::ScriptedInput::Release(Next(), {540, 900});
  Step(1);
  EXPECT_FALSE(engine::Input::cursorLocked());

  // Switched off mid-drag, the holder unlocks what it locked.
  engine::ScriptedInput::Press(Next(), {540, 900});
  Step(1);
  ASSERT_TRUE(engine::Input::cursorLocked());
  holder->SetEnabled(false);
  EXPECT_FALSE(engine::Input::cursorLocked());
  engine::ScriptedInput::Release(Next(), {540, 900});
  Step(1);
}

}  // namespace
