// Shared set-up of the benchmarks that drive the game's real scenes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/render/ui_batch.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/random.h"

namespace bench_support {

// A fresh headless engine over the game's assets and an empty data directory of its own for each `name`
// (made once per process).
inline void FreshEngine(const std::string& name) {
  static std::map<std::string, std::string> dirs;
  auto it = dirs.find(name);
  if (it == dirs.end()) {
    std::string templ = (std::filesystem::temp_directory_path() / ("slopemerge-" + name + "-XXXXXX")).string();
    it = dirs.emplace(name, mkdtemp(templ.data()) ? templ : "").first;
  }
  const std::string& dir = it->second;
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
  engine::DataDirectory::Set(dir);
  engine::Prefs::ResetForTests(dir);
  engine::Random::Seed(12345);
  engine::Application& app = engine::Application::Get();
  app.ResetForTests();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
}

// Draw calls of the UI overlay: consecutive triangle commands with one texture and clip are one call.
inline size_t UiDrawCalls() {
  size_t calls = 0;
  const engine::UiBatch::Command* last = nullptr;
  for (const auto& c : engine::UiBatch::commands()) {
    const bool merges = last && c.kind == engine::UiBatch::Command::TRIANGLES &&
                        last->kind == engine::UiBatch::Command::TRIANGLES && c.texture == last->texture &&
                        c.clipped == last->clipped &&
                        (!c.clipped || (c.clip.x == last->clip.x && c.clip.y == last->clip.y &&
                                        c.clip.width == last->clip.width && c.clip.height == last->clip.height));
    if (!merges) ++calls;
    last = &c;
  }
  return calls;
}

}  // namespace bench_support
