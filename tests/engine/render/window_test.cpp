// The real window and GPU path, under a virtual X display: this test runs its own executable again under
// xvfb-run, where the child opens the desktop backend, checks render-texture read-back, blits and post
// effects on the GPU, and writes a screenshot of the test scene; the parent then checks the picture.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gpu_child.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 270, kHeight = 480;
const char* kChildOut = "SLOPEMERGE_RENDER_CHILD_OUT";

// Circles its start point (the trail in the test scene needs something that moves).
struct Orbit : engine::Behaviour {
  Vector3 centre{0, 0, 0};
  float radius = 1.6f, speed = 10.0f, angle = 0.0f;
  void Update() override {
    angle += speed * engine::Time::deltaTime();
    transform()->SetPosition(centre + Vector3(std::cos(angle), std::sin(angle), 0) * radius);
  }
};
ENGINE_REGISTER_COMPONENT_AS(Orbit, "RenderTest::Orbit");

bool Near(Color a, Color b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::shared_ptr<engine::Material> Unlit(Color c) {
  auto m = engine::Material::Create(engine::Shader::Unlit());
  m->color = c;
  return m;
}

std::shared_ptr<engine::Material> Inverting() {
  return engine::Material::Create(engine::Shader::FromSource(
      "invert", "void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(1.0 - c.rgb, 1.0); }"));
}

// Runs only as the child (the parent passes --gtest_also_run_disabled_tests and the output path).
TEST(RenderWindowChild, DISABLED_DrawsTheTestScene) {
  engine::Options options;
  options.scene = "RenderTest";
  options.atFrame = 5;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  ASSERT_EQ(testing_support::OpenGpuWindow(
                kChildOut, {std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/render", SLOPEMERGE_ASSETS_DIR}, options),
            "");
  engine::Application& app = engine::Application::Get();
  EXPECT_EQ(engine::Input::screenWidth(), kWidth);
  EXPECT_EQ(engine::Input::screenHeight(), kHeight);

  // Window events reach Input and the app: the pointer in pixels from the bottom-left, Escape as the back
  // key, focus loss as the pause.
  const Uint32 window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  auto button = [window](Uint32 type, Uint8 state) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = state;
    e.button.x = 30;
    e.button.y = 100;
    SDL_PushEvent(&e);
  };
  auto focus = [window](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  SDL_Event e{};
  button(SDL_MOUSEBUTTONDOWN, SDL_PRESSED);
  e.type = SDL_KEYDOWN;
  e.key.windowID = window;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  app.Frame();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(30, kHeight - 100));
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::ESCAPE));
  EXPECT_TRUE(app.paused());
  button(SDL_MOUSEBUTTONUP, SDL_RELEASED);
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
  app.Frame();
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(app.paused());
  EXPECT_EQ(engine::Input::mouseScrollDelta(), 1.0f);  // one notch away from the user, for this frame only
  app.Frame();
  EXPECT_EQ(engine::Input::mouseScrollDelta(), 0.0f);

  // Render-texture read-back returns what a camera drew: a red quad in the middle of a blue background.
  auto rt = engine::RenderTexture::Create(32, 16);
  auto* camGo = GameObject::Create("TextureCamera");
  camGo->layer = 30;
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->targetTexture = rt;
  cam->backgroundColor = Color(0, 0, 1, 1);
  cam->cullingMask = 1 << 30;
  auto* quad = GameObject::Create("Quad");
  quad->layer = 30;
  quad->transform()->SetLocalPosition({0, 0, 5});
  quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Builtin("quad"));
  quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Unlit(Color(1, 0, 0, 1)));
  cam->Render();
  std::vector<uint8_t> px;
  ASSERT_EQ(rt->ReadPixels({0, 0, 32, 16}, px), 32u * 16u);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * 32 + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  };
  EXPECT_TRUE(Near(pixel(16, 8), Color(1, 0, 0), 0.02f));
  EXPECT_TRUE(Near(pixel(1, 1), Color(0, 0, 1), 0.02f));
  EXPECT_TRUE(Near(pixel(30, 14), Color(0, 0, 1), 0.02f));
  auto picture = engine::Texture::Create(32, 16);
  rt->ReadPixels({0, 0, 32, 16}, *picture);
  EXPECT_TRUE(Near(picture->GetPixel(16, 8), Color(1, 0, 0), 0.02f));

  // A blit through a custom shader, and the same shader as the camera's post effect.
  auto inverted = engine::RenderTexture::Create(32, 16, 0);
  engine::Graphics::Blit(rt.get(), *inverted, Inverting().get());
  ASSERT_EQ(inverted->ReadPixels({0, 0, 32, 16}, px), 32u * 16u);
  EXPECT_TRUE(Near(pixel(16, 8), Color(0, 1, 1), 0.02f));
  EXPECT_TRUE(Near(pixel(1, 1), Color(1, 1, 0), 0.02f));
  camGo->AddComponent<engine::PostEffect>()->material.Set(Inverting());
  cam->Render();
  ASSERT_EQ(rt->ReadPixels({0, 0, 32, 16}, px), 32u * 16u);
  EXPECT_TRUE(Near(pixel(16, 8), Color(0, 1, 1), 0.02f));
  rt->Clear(Color(0, 1, 0, 1));
  ASSERT_EQ(rt->ReadPixels({4, 4, 2, 2}, px), 4u);
  EXPECT_TRUE(Near(Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f), Color(0, 1, 0), 0.02f));
  engine::Destroy(camGo);
  engine::Destroy(quad);

  // The trail circles the ball; then the frames run until the screenshot closes the app.
  GameObject* trail = GameObject::Find("Trail");
  ASSERT_NE(trail, nullptr);
  auto* orbit = trail->AddComponent<Orbit>();
  orbit->centre = GameObject::Find("Ball")->transform()->position();
  EXPECT_EQ(app.Run(), 0);
}

class RenderWindow : public testing_support::EngineTest {};

TEST_F(RenderWindow, ScreenshotOfTheTestScene) {
  if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto child =
      testing_support::RunGpuChild("render", kChildOut, "RenderWindowChild.DISABLED_DrawsTheTestScene", "1024x768x24");
  ASSERT_EQ(child.Failure(kWidth, kHeight), "");
  const auto& shot = child.shot;

  // Where the scene's things are on that screen, by the camera's own conversions.
  engine::Input::SetScreen(kWidth, kHeight, 96);
  engine::Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/render"});
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("RenderTest"), "");
  const engine::Camera* cam = engine::Camera::main();
  auto at = [&](const Vector3& world) {
    const Vector3 s = cam->WorldToScreenPoint(world);
    return shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const engine::Transform* slope = GameObject::Find("Slope")->transform();

  // Not empty: many colours.
  std::vector<uint32_t> seen;
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      const Color c = shot->GetPixel(x, y);
      seen.push_back(static_cast<uint32_t>(c.r * 15) << 8 | static_cast<uint32_t>(c.g * 15) << 4 |
                     static_cast<uint32_t>(c.b * 15));
    }
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 12);

  // The lit red ball at its centre, the yellow star sprite, the sky in the corner.
  const Color ball = at(GameObject::Find("Ball")->transform()->position());
  EXPECT_GT(ball.r, 0.55f);
  EXPECT_LT(ball.g, 0.35f);
  EXPECT_LT(ball.b, 0.35f);
  const Color star = at(GameObject::Find("Star")->transform()->position());
  EXPECT_GT(star.r, 0.8f);
  EXPECT_GT(star.g, 0.6f);
  EXPECT_LT(star.b, 0.4f);
  EXPECT_TRUE(Near(shot->GetPixel(2, kHeight - 3), cam->backgroundColor, 0.03f));

  // Fog: the slope is green near the camera and fog-coloured toward its far end.
  const Color nearSlope = at(slope->TransformPoint({0.35f, 0.5f, -0.33f}));
  EXPECT_GT(nearSlope.g, nearSlope.r + 0.15f);
  EXPECT_GT(nearSlope.g, nearSlope.b + 0.15f);
  const Color farSlope = at(slope->TransformPoint({0, 0.5f, 0.45f}));
  EXPECT_TRUE(Near(farSlope, Color(0.78f, 0.86f, 0.95f), 0.05f))
      << farSlope.r << " " << farSlope.g << " " << farSlope.b;
  engine::Input::SetScreen(1080, 1920, 420);
}

}  // namespace
