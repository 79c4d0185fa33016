// A text outline on the real GPU under a virtual display: the child draws three white "8"s on a sky colour
// (no outline, an outline colour at width 0, an outline of 8 canvas units) and writes a screenshot; the
// parent checks that the outline colour rings only the outlined glyph and that width 0 changes nothing.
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
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/support/gpu_child.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kWidth = 540, kHeight = 960;  // half the reference size: 8 canvas units are 4 pixels
const char* kChildOut = "SLOPEMERGE_OUTLINE_CHILD_OUT";
const Color kSky(0.55f, 0.78f, 0.95f, 1);
const Color kOutline(0.137f, 0.204f, 0.302f, 1);
// Columns of the three glyph boxes (pixels): each 150 wide, centred 150 px apart.
constexpr int kBoxLeft[3] = {45, 195, 345};
constexpr int kBoxWidth = 150, kBoxBottom = 380, kBoxHeight = 200;

void Label(GameObject* canvas, const char* name, float x, Color outline, float width) {
  GameObject* go = GameObject::Create(name, canvas->transform(), true);
  engine::RectTransform* rt = go->rectTransform();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition({x, 0});
  rt->sizeDelta = {300, 400};
  auto* text = go->AddComponent<engine::Text>();
  text->text = "8";
  text->fontSize = 240;
  text->alignment = engine::TextAnchor::MIDDLE_CENTER;
  text->outlineColor = outline;
  text->outlineWidth = width;
}

TEST(TextOutlineChild, DISABLED_DrawsThreeLabels) {
  engine::Options options;
  options.atFrame = 3;
  options.windowWidth = kWidth;
  options.windowHeight = kHeight;
  ASSERT_EQ(testing_support::OpenGpuWindow(kChildOut, {SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR}, options),
            "");
  auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = kSky;
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
  scaler->referenceResolution = {1080, 1920};
  Label(canvas, "Plain", -300, Color(0, 0, 0, 0), 0);
  Label(canvas, "WidthZero", 0, kOutline, 0);
  Label(canvas, "Outlined", 300, kOutline, 8);
  EXPECT_EQ(engine::Application::Get().Run(), 0);
}

float Distance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(TextOutline, RingsTheGlyphOnTheGpu) {
  if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto child =
      testing_support::RunGpuChild("outline", kChildOut, "TextOutlineChild.DISABLED_DrawsThreeLabels", "1280x1024x24");
  ASSERT_EQ(child.Failure(kWidth, kHeight), "");
  const auto& shot = child.shot;
  auto at = [&](int box, int x, int y) { return shot->GetPixel(kBoxLeft[box] + x, kBoxBottom + y); };

  // The plain glyph: white on the sky, no outline colour anywhere; width 0 draws exactly the same pixels.
  std::vector<bool> glyph(kBoxWidth * kBoxHeight);
  int white = 0, differing = 0;
  for (int y = 0; y < kBoxHeight; ++y)
    for (int x = 0; x < kBoxWidth; ++x) {
      const Color c = at(0, x, y);
      glyph[y * kBoxWidth + x] = Distance(c, kSky) > 0.05f;
      if (Distance(c, Color::White()) < 0.05f) ++white;
      EXPECT_GT(Distance(c, kOutline), 0.2f) << x << "," << y;
      if (Distance(c, at(1, x, y)) > 1.0f / 255) ++differing;
    }
  ASSERT_GT(white, 800) << "a big white glyph";
  EXPECT_EQ(differing, 0) << "width 0 draws no outline";

  // The outlined glyph: the outline colour on the sky right around the glyph, none far from it, the fill on top.
  int ring = 0, far = 0, fillKept = 0, fill = 0;
  for (int y = 0; y < kBoxHeight; ++y)
    for (int x = 0; x < kBoxWidth; ++x) {
      const Color plain = at(0, x, y), outlined = at(2, x, y);
      if (Distance(plain, Color::White()) < 0.01f) {  // the glyph's core, not its blended edge
        ++fill;
        if (Distance(outlined, Color::White()) < 0.05f) ++fillKept;
      }
      if (Distance(outlined, kOutline) > 0.06f) continue;
      if (!glyph[y * kBoxWidth + x]) ++ring;
      bool near = false;
      for (int dy = -6; dy <= 6 && !near; ++dy)
        for (int dx = -6; dx <= 6 && !near; ++dx) {
          const int gx = x + dx, gy = y + dy;
          near = gx >= 0 && gy >= 0 && gx < kBoxWidth && gy < kBoxHeight && glyph[gy * kBoxWidth + gx];
        }
      if (!near) ++far;
    }
  EXPECT_GT(ring, 300) << "an outline around the glyph";
  EXPECT_EQ(far, 0) << "only around it";
  EXPECT_EQ(fillKept, fill) << "the white fill stays on top";
  std::printf("outline: %d ring pixels around %d white ones\n", ring, fill);
}

}  // namespace
