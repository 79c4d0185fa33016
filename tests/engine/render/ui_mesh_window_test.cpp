// A textured ball drawn by a 3D camera and by a UIMesh on the canvas, on the real GPU path: from the front both
// show the picture unmirrored and their near side (a double-sided material would show the far side through a
// wrong depth test).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_mesh.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gpu_child.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 270, kHeight = 480;
const char* kChildOut = "SLOPEMERGE_UI_MESH_CHILD_OUT";

// Four bands along u: blue, yellow, green, red. From the front (-z) the near half holds u 0.5..1, green on the
// left and red on the right; the far half holds u 0..0.5, yellow on the left and blue on the right when seen
// through the ball; a mirrored mapping shows yellow then blue on the near half.
const Color kBands[4] = {{0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};

std::shared_ptr<engine::Material> BandedBall() {
  auto texture = engine::Texture::Create(4, 1);
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, kBands[x]);
  texture->filterMode = engine::FilterMode::POINT;
  auto m = engine::Material::Create(engine::Shader::Unlit());
  m->mainTexture = texture;
  m->doubleSided = true;
  return m;
}

// Screen places (pixels from the bottom-left) of the two balls: the camera's on the left, the canvas's on the right.
constexpr int kCameraBallX = 70, kUiBallX = 202, kBallY = 240, kBallRadius = 50;

TEST(UiMeshWindowChild, DISABLED_DrawsBothBalls) {
  engine::Options options;
  options.scene = "Empty";
  options.atFrame = 3;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  ASSERT_EQ(testing_support::OpenGpuWindow(
                kChildOut, {std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/render", SLOPEMERGE_ASSETS_DIR}, options),
            "");
  const auto material = BandedBall();

  // An orthographic camera at the origin looking along +z, 100 pixels per unit.
  auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kHeight / 200.0f;
  camera->backgroundColor = Color(0, 0, 0, 1);
  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetLocalPosition({(kCameraBallX - kWidth / 2.0f) / 100.0f, (kBallY - kHeight / 2.0f) / 100.0f, 5});
  ball->transform()->SetLocalScale(Vector3(kBallRadius * 2 / 100.0f));
  ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("sphere"));
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);

  // A canvas of the screen's own size (one canvas unit per pixel).
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<engine::Canvas>();
  GameObject* uiBall = GameObject::Create("UiBall", canvas->transform(), true);
  engine::RectTransform* rt = uiBall->rectTransform();
  rt->anchorMin = rt->anchorMax = Vector2(0, 0);
  rt->SetAnchoredPosition(Vector2(kUiBallX, kBallY));
  rt->sizeDelta = Vector2(kBallRadius * 2);
  uiBall->transform()->SetLocalScale(Vector3(kBallRadius * 2));
  auto* mesh = uiBall->AddComponent<engine::UIMesh>();
  mesh->mesh.Set(engine::Mesh::Builtin("sphere"));
  mesh->material.Set(material);

  EXPECT_EQ(engine::Application::Get().Run(), 0);
}

class UiMeshWindow : public testing_support::EngineTest {};

TEST_F(UiMeshWindow, BallsReadUnmirroredWithTheirNearSideInFront) {
  if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto child = testing_support::RunGpuChild("ui-mesh", kChildOut, "UiMeshWindowChild.DISABLED_DrawsBothBalls",
                                                  "1024x768x24");
  ASSERT_EQ(child.Failure(kWidth, kHeight), "");
  auto at = [&](int x, int y) { return child.shot->GetPixel(x, y); };
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
  };
  for (const auto& [name, x] : {std::pair{"camera", kCameraBallX}, std::pair{"canvas", kUiBallX}}) {
    const Color left = at(x - kBallRadius / 2, kBallY), right = at(x + kBallRadius / 2, kBallY);
    EXPECT_TRUE(near(left, kBands[2])) << name << " ball, left of centre: " << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(near(right, kBands[3])) << name << " ball, right of centre: " << right.r << " " << right.g << " "
                                        << right.b;
    EXPECT_TRUE(near(at(x, kBallY + kBallRadius + 4), Color(0, 0, 0, 1))) << name << " ball: background above it";
  }
}

}  // namespace
