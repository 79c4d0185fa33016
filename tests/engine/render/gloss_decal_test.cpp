// The lit surface's highlight and rim, and decals over a surface they lie on, on the real GPU under a virtual
// display (the child draws into render textures and checks the pixels; the parent checks that it passed).
// Material file fields are checked headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const char* kChild = "SLOPEMERGE_GLOSS_CHILD";

TEST(MaterialFile, GlossAndDecalFields) {
  std::string error;
  auto m = engine::Material::FromJson(R"({ "shader": "Lit", "specular": 0.7, "shininess": 40, "rim": 0.25 })", &error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_FLOAT_EQ(m->specular, 0.7f);
  EXPECT_FLOAT_EQ(m->shininess, 40);
  EXPECT_FLOAT_EQ(m->rim, 0.25f);
  EXPECT_FALSE(m->decal);
  auto copy = engine::Material::Copy(*m);
  EXPECT_FLOAT_EQ(copy->shininess, 40);
  auto d = engine::Material::FromJson(R"({ "color": [0, 0, 0, 0.4], "decal": true })", &error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_TRUE(d->decal);
  EXPECT_TRUE(d->transparent);
  EXPECT_GE(d->renderQueue(), 2500);
  for (const char* bad : {R"({ "shininess": -1 })", R"({ "specular": "high" })", R"({ "decal": 1 })"}) {
    EXPECT_EQ(engine::Material::FromJson(bad, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty());
  }
}

struct Shot {
  std::vector<uint8_t> px;
  int w = 0;
  float Luma(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return (p[0] + p[1] + p[2]) / (3 * 255.0f);
  }
};

Shot Draw(engine::Camera* cam, int w, int h) {
  cam->Render();
  Shot s;
  s.w = w;
  cam->targetTexture->ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, s.px);
  return s;
}

TEST(GlossDecalChild, DISABLED_OnTheGpu) {
  ASSERT_NE(std::getenv(kChild), nullptr);
  engine::Options options;
  options.windowWidth = 64;
  options.windowHeight = 64;
  options.quiet = true;
  engine::Application& app = engine::Application::Get();
  ASSERT_EQ(app.Init(options), "");
  ASSERT_FALSE(app.headless());
  constexpr int W = 128, H = 128;
  engine::RenderSettings::fog = false;
  engine::RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
  auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
  sun->transform()->SetLocalEulerAngles({30, -20, 0});
  auto* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->targetTexture = engine::RenderTexture::Create(W, H);
  cam->backgroundColor = Color(0, 0, 0, 1);
  camGo->transform()->SetPosition({0, 0, -4});

  // A red lit ball: the highlight and the rim brighten it only where they should.
  auto* ball = GameObject::Create("Ball");
  ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("sphere"));
  auto lit = engine::Material::Create(engine::Shader::Lit());
  lit->color = Color(0.8f, 0.15f, 0.1f, 1);
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(lit);
  ball->transform()->SetLocalScale({2, 2, 2});
  const Shot matte = Draw(cam, W, H);
  lit->specular = 0.8f;
  lit->shininess = 40;
  const Shot glossy = Draw(cam, W, H);
  float most = 0, changedFar = 0;
  int brighter = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float d = glossy.Luma(x, y) - matte.Luma(x, y);
      most = std::max(most, d);
      if (d > 0.05f) ++brighter;
      if (std::hypot(x - W / 2.0f, y - H / 2.0f) > W * 0.45f) changedFar = std::max(changedFar, std::abs(d));
    }
  EXPECT_GT(most, 0.35f) << "a highlight";
  EXPECT_GT(brighter, 10);
  EXPECT_LT(brighter, W * H / 8) << "a small one";
  EXPECT_LT(changedFar, 0.01f) << "nothing off the ball";
  lit->specular = 0;
  lit->rim = 0.6f;
  const Shot rimmed = Draw(cam, W, H);
  float edge = 0, centre = rimmed.Luma(W / 2, H / 2) - matte.Luma(W / 2, H / 2);
  for (int x = 0; x < W / 2; ++x)
    if (matte.Luma(x, H / 2) > 0.02f) {
      edge = rimmed.Luma(x + 1, H / 2) - matte.Luma(x + 1, H / 2);
      break;
    }
  EXPECT_GT(edge, 0.08f) << "the rim at the silhouette";
  EXPECT_LT(centre, 0.02f) << "not facing the camera";
  std::printf("gloss: highlight +%.3f over %d px; rim at the edge +%.3f, centre %+.3f\n", most, brighter, edge, centre);
  engine::Destroy(ball);

  // A dark disc lying on a grey ground, seen at a grazing angle: blended evenly, no fighting pattern.
  camGo->transform()->SetPosition({0, 3, -6});
  camGo->transform()->SetLocalEulerAngles({25, 0, 0});
  auto* ground = GameObject::Create("Ground");
  ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("plane"));
  auto grey = engine::Material::Create(engine::Shader::Unlit());
  grey->color = Color(0.6f, 0.6f, 0.6f, 1);
  ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(grey);
  auto* disc = GameObject::Create("Shadow");
  disc->transform()->SetLocalEulerAngles({90, 0, 0});
  disc->transform()->SetLocalScale({3, 3, 3});
  disc->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("quad"));
  std::string error;
  auto shadow = engine::Material::FromJson(R"({ "color": [0, 0, 0, 0.5], "decal": true, "doubleSided": true })", &error);
  ASSERT_NE(shadow, nullptr) << error;
  disc->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shadow);
  const Shot decal = Draw(cam, W, H);
  const engine::Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
  float lo = 1, hi = 0;
  for (int y = int(c.y) - 6; y <= int(c.y) + 6; ++y)
    for (int x = int(c.x) - 20; x <= int(c.x) + 20; ++x) {
      lo = std::min(lo, decal.Luma(x, y));
      hi = std::max(hi, decal.Luma(x, y));
    }
  EXPECT_NEAR(lo, 0.3f, 0.02f);
  EXPECT_NEAR(hi, 0.3f, 0.02f);
  std::printf("decal: luma over the disc %.3f..%.3f (ground 0.6 half covered: 0.3)\n", lo, hi);
}

TEST(GlossDecal, HighlightRimAndDecalOnTheGpu) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto log = std::filesystem::temp_directory_path() / ("slopemerge-gloss-" + std::to_string(getpid()) + ".log");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env -u SLOPEMERGE_HEADLESS " + std::string(kChild) +
                              "=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' '" + self +
                              "' --gtest_filter=GlossDecalChild.DISABLED_OnTheGpu --gtest_also_run_disabled_tests > '" +
                              log.string() + "' 2>&1";
  const int rc = std::system(command.c_str());
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  std::filesystem::remove(log);
  ASSERT_EQ(rc, 0) << text.str();
  std::string line;
  for (std::istringstream lines(text.str()); std::getline(lines, line);)
    if (line.rfind("gloss:", 0) == 0 || line.rfind("decal:", 0) == 0) std::printf("%s\n", line.c_str());
}

}  // namespace
