// The post effects and the screen fade on the real GPU path, under a virtual X display: the child process
// opens the window on the test scene that places every scene component, runs each effect over known
// pictures, checks the numbers and writes the before/after pictures (SLOPEMERGE_POST_SHOTS keeps them);
// the parent checks that the child passed and what the scene's screenshot shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_manager.h"
#include "framework/capture.h"
#include "framework/post_effects.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gpu_child.h"
#include "ui/effects/screen_color_transition.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderTexture;

constexpr int kWidth = 270, kHeight = 480;
const char* kChildOut = "SLOPEMERGE_POST_CHILD_OUT";

// A picture on the GPU, read back as colours.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Color At(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  }
  float Luma(int x, int y) const {
    const Color c = At(x, y);
    return (c.r + c.g + c.b) / 3;
  }
};

Picture Read(RenderTexture& rt) {
  Picture p{rt.width(), rt.height(), {}};
  rt.ReadPixels({0, 0, static_cast<float>(rt.width()), static_cast<float>(rt.height())}, p.px);
  return p;
}

std::shared_ptr<RenderTexture> Make(int w, int h, const std::function<Color(int, int)>& colour) {
  auto tex = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel(x, y, colour(x, y));
  auto rt = RenderTexture::Create(w, h, 0);
  engine::Graphics::Blit(tex.get(), *rt, nullptr);
  return rt;
}

// Writes the pictures side by side (looked at by hand when SLOPEMERGE_POST_SHOTS names a folder).
void Save(const std::string& name, const std::vector<Picture>& pictures) {
  const char* dir = std::getenv("SLOPEMERGE_POST_SHOTS");
  if (!dir) return;
  const int h = pictures[0].h, gap = 4;
  int w = 0;
  for (const auto& p : pictures) w += p.w + gap;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 255);
  int x0 = 0;
  for (const auto& p : pictures) {
    for (int y = 0; y < h; ++y)
      std::copy_n(&p.px[static_cast<size_t>(y) * p.w * 4], p.w * 4, &out[(static_cast<size_t>(y) * w + x0) * 4]);
    x0 += p.w + gap;
  }
  engine::WritePng(std::string(dir) + "/" + name + ".png", w, h, out.data());
}

float Contrast(const Picture& p) {  // standard deviation of the luma over the middle
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = p.h / 4; y < 3 * p.h / 4; ++y)
    for (int x = p.w / 4; x < 3 * p.w / 4; ++x) {
      const double l = p.Luma(x, y);
      sum += l;
      sq += l * l;
      ++n;
    }
  const double mean = sum / n;
  return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

bool Same(const Picture& a, const Picture& b, int tolerance) {
  for (size_t i = 0; i < a.px.size(); ++i)
    if (std::abs(int(a.px[i]) - int(b.px[i])) > tolerance) return false;
  return true;
}

// Runs only as the child (the parent passes --gtest_also_run_disabled_tests and the output path).
TEST(PostWindowChild, DISABLED_EffectsOnTheGpu) {
  engine::Options options;
  options.scene = "PostTest";
  options.atFrame = 40;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  ASSERT_EQ(testing_support::OpenGpuWindow(kChildOut,
                                           {std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/post",
                                            SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR},
                                           options),
            "");
  engine::Application& app = engine::Application::Get();
  GameObject* camera = GameObject::Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  auto* bloom = camera->GetComponent<Quarno::Post::Bloom>();
  auto* blur = camera->GetComponent<Quarno::Post::Blur>();
  auto* gray = camera->GetComponent<Quarno::Post::Grayscale>();
  auto* fade = camera->GetComponent<Colr::ScreenColorTransition>();
  ASSERT_TRUE(bloom && blur && gray && fade);
  const int w = 128, h = 128;

  // Bloom: a glow around the bright square, none around the dark one; intensity 0 copies exactly.
  auto scene = Make(w, h, [](int x, int y) {
    if (x >= 24 && x < 48 && y >= 52 && y < 76) return Color(1, 1, 1, 1);
    if (x >= 80 && x < 104 && y >= 52 && y < 76) return Color(0.35f, 0.35f, 0.35f, 1);
    return Color(0.05f, 0.05f, 0.08f, 1);
  });
  auto dst = RenderTexture::Create(w, h, 0);
  const Picture before = Read(*scene);
  const float saveIntensity = bloom->intensity;
  bloom->intensity = 0;
  bloom->OnRenderImage(*scene, *dst);
  EXPECT_TRUE(Same(Read(*dst), before, 0)) << "bloom at intensity 0 is a copy";
  bloom->intensity = saveIntensity;
  bloom->OnRenderImage(*scene, *dst);
  const Picture bloomed = Read(*dst);
  const float glowBright = bloomed.Luma(52, 64) - before.Luma(52, 64);
  const float glowDark = bloomed.Luma(108, 64) - before.Luma(108, 64);
  const float far = bloomed.Luma(64, 120) - before.Luma(64, 120);
  EXPECT_GT(glowBright, 0.08f) << "glow beside the bright square";
  EXPECT_LT(std::abs(glowDark), 0.01f) << "nothing beside the dark square";
  EXPECT_LT(std::abs(bloomed.Luma(92, 64) - before.Luma(92, 64)), 0.01f) << "the dark square itself";
  EXPECT_LT(std::abs(far), 0.01f);
  std::printf("bloom: glow beside bright +%.3f, beside dark %+.3f, far %+.3f\n", glowBright, glowDark, far);
  Save("bloom", {before, bloomed});

  // Blur: a checkerboard loses contrast as the radius grows; radius 0 copies.
  auto checker = Make(w, h, [](int x, int y) { return ((x / 4 + y / 4) % 2) ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1); });
  const Picture board = Read(*checker);
  std::vector<Picture> blurred{board};
  float last = Contrast(board);
  std::printf("blur: contrast radius 0 %.3f", last);
  for (float r : {0.0f, 1.0f, 2.0f, 4.0f}) {
    blur->radius = r;
    blur->OnRenderImage(*checker, *dst);
    const Picture p = Read(*dst);
    const float c = Contrast(p);
    if (r == 0) {
      EXPECT_TRUE(Same(p, board, 0));
      continue;
    }
    std::printf(", %.0f %.3f", r, c);
    EXPECT_LT(c, last * 0.9f) << "radius " << r;
    last = c;
    blurred.push_back(p);
  }
  std::printf("\n");
  blur->radius = 0;
  Save("blur", blurred);

  // Grayscale: equal channels at 1, the picture itself at 0.
  auto colours = Make(w, h, [](int x, int y) { return Color(x / 127.0f, y / 127.0f, 1 - x / 127.0f, 1); });
  const Picture colour = Read(*colours);
  gray->intensity = 0;
  gray->OnRenderImage(*colours, *dst);
  EXPECT_TRUE(Same(Read(*dst), colour, 0));
  gray->intensity = 1;
  gray->OnRenderImage(*colours, *dst);
  const Picture grey = Read(*dst);
  int worst = 0;
  for (size_t i = 0; i < grey.px.size(); i += 4)
    worst = std::max({worst, std::abs(grey.px[i] - grey.px[i + 1]), std::abs(grey.px[i] - grey.px[i + 2])});
  EXPECT_LE(worst, 1) << "channels differ by " << worst;
  std::printf("grayscale: largest channel difference at 1: %d/255\n", worst);
  gray->intensity = 0;
  Save("grayscale", {colour, grey});

  // The colour fade half way is the blend of the picture and the colour.
  fade->color = Color(1, 0.5f, 0, 1);
  fade->alpha = 0.5f;
  fade->OnRenderImage(*colours, *dst);
  const Picture faded = Read(*dst);
  float err = 0;
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 3) {
      const Color a = colour.At(x, y), b = faded.At(x, y);
      err = std::max({err, std::abs(b.r - (a.r + 1) / 2), std::abs(b.g - (a.g + 0.5f) / 2), std::abs(b.b - a.b / 2)});
    }
  EXPECT_LT(err, 2.5f / 255) << err;
  std::printf("fade: largest error from the half blend %.4f\n", err);
  Save("fade", {colour, faded});
  fade->alpha = 0;

  // Then the scene itself until the screenshot, recording for the preview.
  GameObject::Find("Recorder")->GetComponent<Quarno::Capture>()->SetState(true);
  EXPECT_EQ(app.Run(), 0);
}

class PostWindow : public testing_support::EngineTest {};

TEST_F(PostWindow, EffectsAndTheSceneOnTheGpu) {
  if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto child =
      testing_support::RunGpuChild("post", kChildOut, "PostWindowChild.DISABLED_EffectsOnTheGpu", "1024x768x24");
  ASSERT_EQ(child.Failure(), "");
  std::string line;
  for (std::istringstream lines(child.log); std::getline(lines, line);)
    if (line.rfind("bloom:", 0) == 0 || line.rfind("blur:", 0) == 0 || line.rfind("grayscale:", 0) == 0 ||
        line.rfind("fade:", 0) == 0)
      std::printf("%s\n", line.c_str());
  if (const char* keep = std::getenv("SLOPEMERGE_POST_SHOTS")) std::filesystem::copy_file(
      child.png, std::filesystem::path(keep) / "scene.png", std::filesystem::copy_options::overwrite_existing);
  const auto& shot = child.shot;

  // In the scene, the bright ball glows into the dark sky beside it; the dark ball does not.
  engine::Input::SetScreen(kWidth, kHeight, 96);
  engine::Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/post", SLOPEMERGE_ASSETS_DIR});
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("PostTest"), "");
  const engine::Camera* cam = engine::Camera::main();
  auto luma = [&](engine::Vector3 world) {
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    const Color c = shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return (c.r + c.g + c.b) / 3;
  };
  const Color sky = cam->backgroundColor;
  const float skyLuma = (sky.r + sky.g + sky.b) / 3;
  const float besideBright = luma({-1.3f + 0.72f, 1.2f, 0}), besideDark = luma({1.3f + 0.72f, -1.2f, 0});
  EXPECT_GT(besideBright, skyLuma + 0.06f) << besideBright;
  EXPECT_LT(std::abs(besideDark - skyLuma), 0.03f) << besideDark;
  std::printf("scene: sky %.3f, beside the bright ball %.3f, beside the dark ball %.3f\n", skyLuma, besideBright,
              besideDark);
  engine::Input::SetScreen(1080, 1920, 420);
}

}  // namespace
