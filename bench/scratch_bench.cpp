// The scratch card: one scratch frame on a 512 x 512 mask (the brush stamped along a 60-pixel stroke, the
// touched rectangle of the cover uploaded, and the share measured).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_layout.h"
#include "scratch/scratchers.h"

namespace {

using Quarno::Scratch::MaskRatio;
using Quarno::Scratch::Scratchers;

Scratchers* MaskOf512() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-scratchbench-XXXXXX").string();
    return std::string(mkdtemp(templ.data()) ? templ : "");
  }();
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
  engine::DataDirectory::Set(dir);
  engine::Prefs::ResetForTests(dir);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* cover = engine::GameObject::Create("Cover", canvas->transform(), true);
  cover->rectTransform()->sizeDelta = {512, 512};
  cover->AddComponent<engine::RawImage>();
  Scratchers* s = cover->AddComponent<Scratchers>();
  s->foregroundMap.SetPath("ui/scratch/cover");
  s->paintBrushMap.SetPath("ui/scratch/brush");
  s->ratio = MaskRatio::_16x;
  s->paintBrushSize = 12;
  app.Step(2);
  s->Reset();
  return s;
}

void BM_ScratchFrame(benchmark::State& state) {
  Scratchers* s = MaskOf512();
  engine::Rect r = engine::UiLayout::ScreenRect(s->gameObject());
  if (s->mask().width() != 512 || r.width <= 0) {
    state.SkipWithError("no 512 x 512 mask");
    return;
  }
  // A circling stroke of 60-pixel segments over the middle of the surface.
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, radius = r.width * 0.3f;
  const float step = 60.0f / radius;
  float angle = 0;
  s->PaintStroke(0, cx + radius, cy);
  s->Upload();
  float share = 0;
  for (auto _ : state) {
    angle += step;
    s->PaintStroke(0, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    s->Upload();
    share = s->GetScratchersProgress();  // measured every frame: the worst case
    benchmark::DoNotOptimize(share);
    if (angle > 60) {  // a fresh mask now and then, so the stroke keeps uncovering
      state.PauseTiming();
      s->Reset();
      angle = 0;
      state.ResumeTiming();
    }
  }
  state.counters["share"] = share;
}
BENCHMARK(BM_ScratchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
