// UI layer: a frame's layout and draw list for a canvas of 1,000 elements; shaping new text; an unchanged text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_module.h"

namespace {

using namespace engine;

GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr, true);
  go->rectTransform()->SetAnchoredPosition(position);
  go->rectTransform()->sizeDelta = size;
  return go;
}

GameObject* MakeCanvas() {
  GameObject* canvas = Rect("Canvas", nullptr, {0, 0}, {0, 0});
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  return canvas;
}

// 40 sliced panels of 24 elements each: simple, sliced and radially filled images and short labels.
void BM_UiLayoutAndDrawList1000Elements(benchmark::State& state) {
  Application& app = Application::Get();
  app.ResetForTests();
  Input::SetScreen(1080, 1920, 420);
  auto sprite = Sprite::Create(Texture::Solid(64, 64, Color::White()), {}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});
  GameObject* canvas = MakeCanvas();
  int elements = 0;
  for (int p = 0; p < 40; ++p) {
    GameObject* panel = Rect("Panel", canvas, {static_cast<float>(p % 4) * 250 - 375, static_cast<float>(p / 4) * 180 - 810},
                             {240, 170});
    auto* back = panel->AddComponent<Image>();
    back->SetSprite(sprite);
    back->type = Image::Type::SLICED;
    ++elements;
    for (int k = 0; k < 24; ++k) {
      GameObject* e = Rect("E", panel, {static_cast<float>(k % 6) * 38 - 95, static_cast<float>(k / 6) * 40 - 60}, {34, 34});
      if (k % 6 == 5) {
        auto* t = e->AddComponent<Text>();
        t->text = "L" + std::to_string(k);
        t->fontSize = 20;
      } else {
        auto* image = e->AddComponent<Image>();
        image->SetSprite(sprite);
        image->type = k % 3 == 0 ? Image::Type::SIMPLE : k % 3 == 1 ? Image::Type::SLICED : Image::Type::FILLED;
        image->fillAmount = 0.6f;
      }
      ++elements;
    }
  }
  app.Step(2);
  for (auto _ : state) {
    UiLayout::Run();
    UiModule::BuildDrawList();
    UiModule::Submit();
  }
  state.counters["elements"] = elements;
  app.ResetForTests();
}
BENCHMARK(BM_UiLayoutAndDrawList1000Elements)->Unit(benchmark::kMicrosecond);

// Shaping, breaking, placing and building quads for a new text of about 1,000 glyphs (glyphs already in the atlas).
void BM_ShapeNewText1000Glyphs(benchmark::State& state) {
  Application::Get().ResetForTests();
  const char* samples[] = {
      "Merge the balls, reach the finish line and collect every coin on the way. ",
      "ادمج الكرات وصل إلى خط النهاية واجمع كل العملات في الطريق. ",
      "合并小球，冲向终点线，沿途收集所有金币！",
  };
  const std::string base = samples[state.range(0)];
  // About 1,000 characters of it.
  std::string text;
  {
    TextLayout l;
    while (true) {
      text += base;
      l.Shape(text, nullptr);
      if (l.characters().size() >= 1000) break;
    }
  }
  TextSettings settings;
  settings.fontSize = 30;
  settings.rect = {-450, -2000, 900, 4000};
  TextLayout layout;
  std::vector<UiDrawVertex> vertices;
  // Warm the atlas.
  layout.Shape(text, nullptr);
  layout.Arrange(settings);
  layout.BuildVertices(vertices);
  std::vector<std::string> variants;
  for (int i = 0; i < 16; ++i) variants.push_back(std::to_string(1000 + i) + " " + text);
  size_t i = 0, glyphs = 0;
  for (auto _ : state) {
    layout.Shape(variants[i++ % variants.size()], nullptr);
    layout.Arrange(settings);
    vertices.clear();
    layout.BuildVertices(vertices);
    glyphs = layout.shapedGlyphs().size();
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  state.counters["lines"] = static_cast<double>(layout.lines().size());
}
BENCHMARK(BM_ShapeNewText1000Glyphs)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"script"})->Unit(benchmark::kMicrosecond);

// A frame of a canvas holding one unchanged 1,000-glyph text: no shaping, no arranging, only its quads copied.
void BM_UnchangedText1000GlyphsPerFrame(benchmark::State& state) {
  Application& app = Application::Get();
  app.ResetForTests();
  Input::SetScreen(1080, 1920, 420);
  GameObject* canvas = MakeCanvas();
  auto* text = Rect("T", canvas, {0, 0}, {1000, 1800})->AddComponent<Text>();
  text->fontSize = 30;
  while (text->text.size() < 1000) text->text += "Merge the balls and reach the finish line. ";
  app.Step(2);
  const int shapes = text->shapeCount(), arranges = text->arrangeCount();
  for (auto _ : state) {
    UiLayout::Run();
    UiModule::BuildDrawList();
  }
  state.counters["extraShapes"] = text->shapeCount() - shapes;
  state.counters["extraArranges"] = text->arrangeCount() - arranges;
  app.ResetForTests();
}
BENCHMARK(BM_UnchangedText1000GlyphsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
