// The blur's passes on the real GPU path, under a virtual X display, over its whole range of spreads: the
// small full-size kernel and the downsampled chains at 1/2, 1/4 and 1/8 with one or more rounds. The child
// checks the numbers; the parent checks that it passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "framework/post_effects.h"
#include "tests/support/gpu_child.h"

namespace {

using engine::Color;
using engine::RenderTexture;

const char* kChildOut = "SLOPEMERGE_BLUR_CHILD_OUT";

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  float Luma(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return (p[0] + p[1] + p[2]) / (3 * 255.0f);
  }
  // Mean and standard deviation of the luma over the middle half (away from the clamped edges).
  void Stats(float& mean, float& deviation) const {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = h / 4; y < 3 * h / 4; ++y)
      for (int x = w / 4; x < 3 * w / 4; ++x) {
        const double l = Luma(x, y);
        sum += l;
        sq += l * l;
        ++n;
      }
    mean = static_cast<float>(sum / n);
    deviation = static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
  }
};

std::shared_ptr<RenderTexture> Make(int w, int h, const std::function<float(int, int)>& luma) {
  auto tex = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float l = luma(x, y);
      tex->SetPixel(x, y, Color(l, l, l, 1));
    }
  auto rt = RenderTexture::Create(w, h, 0);
  engine::Graphics::Blit(tex.get(), *rt, nullptr);
  return rt;
}

Image Blurred(Quarno::Post::Blur& blur, RenderTexture& source, float radius, float hStep = 1, float vStep = 1) {
  blur.radius = radius;
  blur.horizontalStep = hStep;
  blur.verticalStep = vStep;
  auto out = RenderTexture::Create(source.width(), source.height(), 0);
  blur.OnRenderImage(source, *out);
  Image image{out->width(), out->height(), {}};
  out->ReadPixels({0, 0, static_cast<float>(out->width()), static_cast<float>(out->height())}, image.px);
  return image;
}

TEST(PostBlurChild, DISABLED_BlursOnTheGpu) {
  engine::Options options;
  options.windowWidth = 64;
  options.windowHeight = 64;
  options.atFrame = 1;
  ASSERT_EQ(testing_support::OpenGpuWindow(kChildOut, {SLOPEMERGE_ASSETS_DIR}, options), "");
  auto* blur = engine::GameObject::Create("Camera")->AddComponent<Quarno::Post::Blur>();

  // Spreads covering every way the blur is drawn: full size, then 1/2, 1/4 and 1/8 with more rounds.
  const float radii[] = {0.7f, 1, 2, 3, 5, 9, 16, 40};
  // Any spread keeps a flat picture flat and the mean of a busy one (odd sizes: the small images round down).
  auto flat = Make(201, 157, [](int, int) { return 0.4f; });
  auto noise = Make(201, 157, [](int x, int y) { 
    return static_cast<float>(((x * 73856093u) ^ (y * 19349663u)) % 256u) / 255;
  });
  float noiseMean = 0, noiseDeviation = 0;
  {
    Image base = Blurred(*blur, *noise, 0);
    base.Stats(noiseMean, noiseDeviation);
  }
  for (float r : radii) {
    float mean = 0, deviation = 0;
    Blurred(*blur, *flat, r).Stats(mean, deviation);
    EXPECT_NEAR(mean, 0.4f, 2.5f / 255) << "flat, radius " << r;
    EXPECT_LT(deviation, 1.5f / 255) << "flat, radius " << r;
    Blurred(*blur, *noise, r).Stats(mean, deviation);
    EXPECT_NEAR(mean, noiseMean, 0.02f) << "noise, radius " << r;
  }

  // A checkerboard of 8-pixel squares loses contrast steadily as the spread grows, across every switch.
  auto checker = Make(256, 256, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 1.0f : 0.0f; });
  float last = 0, mean = 0;
  Blurred(*blur, *checker, 0).Stats(mean, last);
  std::printf("blur: contrast of 8-pixel squares: radius 0 %.3f", last);
  for (float r : radii) {
    float deviation = 0;
    Blurred(*blur, *checker, r).Stats(mean, deviation);
    std::printf(", %g %.3f", r, deviation);
    EXPECT_TRUE(deviation < last || deviation < 1.0f / 255) << "radius " << r << ": " << deviation << " after " << last;
    EXPECT_NEAR(mean, 0.5f, 0.02f) << "radius " << r;
    last = deviation;
  }
  std::printf("\n");

  // The steps weigh the axes: with verticalStep 0, stripes across the picture (changing along y) stay sharp
  // while stripes down it (changing along x) blur.
  auto across = Make(128, 128, [](int, int y) { return (y / 4) % 2 ? 1.0f : 0.0f; });
  auto down = Make(128, 128, [](int x, int) { return (x / 4) % 2 ? 1.0f : 0.0f; });
  for (float r : {0.7f, 3.0f, 9.0f}) {
    float m = 0, sharp = 0, soft = 0;
    Blurred(*blur, *across, r, 1, 0).Stats(m, sharp);
    Blurred(*blur, *down, r, 1, 0).Stats(m, soft);
    EXPECT_GT(sharp, 0.49f) << "radius " << r;
    EXPECT_LT(soft, 0.45f) << "radius " << r;
  }
  // Spreads no picture needs still draw something sane.
  for (float r : {1e9f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    float m = 0, d = 0;
    Blurred(*blur, *flat, r).Stats(m, d);
    EXPECT_NEAR(m, 0.4f, 2.5f / 255) << "radius " << r;
  }
  EXPECT_EQ(engine::Application::Get().Run(), 0);
}

TEST(PostBlur, KeepsMeansAndFlatsAndLosesContrastSteadilyOverEverySpread) {
  if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto child = testing_support::RunGpuChild("blur", kChildOut, "PostBlurChild.DISABLED_BlursOnTheGpu", "640x480x24");
  ASSERT_EQ(child.Failure(), "");
  std::string line;
  for (std::istringstream lines(child.log); std::getline(lines, line);)
    if (line.rfind("blur:", 0) == 0) std::printf("%s\n", line.c_str());
}

}  // namespace
