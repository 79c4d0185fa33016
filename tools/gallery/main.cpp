// gallery: writes the picture of one gallery entry, or lists the entries.
//   gallery --list
//   gallery --entry NAME --out FILE.png [--lang L] [--window WxH] [game options]
// Each run starts the game afresh: a new empty data directory, seed 1 and a fixed wall clock unless given,
// the entry's scene, then its script at a fixed 1/60 s step; the picture is taken in a real GL context
// (the desktop backend's screenshot) on the frame after the script ends. With --headless the script runs
// without a picture (a check that it runs).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "tools/gallery/gallery.h"

namespace {

int Usage() {
  std::fputs(
      "usage: gallery --list\n"
      "       gallery --entry NAME --out FILE.png [--lang L] [--window WxH] [--headless] [game options]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool list = false;
  std::string name, out;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--list") {
      list = true;
    } else if (a == "--entry" || a == "--out") {
      if (i + 1 >= argc) return Usage();
      (a == "--entry" ? name : out) = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (list) {
    for (const gallery::Entry& e : gallery::Entries()) std::printf("%s\n", e.name.c_str());
    return 0;
  }
  engine::Options options;
  if (auto error = engine::Options::Parse(static_cast<int>(rest.size()), rest.data(), options)) {
    std::fprintf(stderr, "gallery: %s\n", error->c_str());
    return 2;
  }
  if (options.help || name.empty() || (out.empty() && !options.headless)) return Usage();
  const gallery::Entry* entry = gallery::FindEntry(name);
  if (!entry) {
    std::fprintf(stderr, "gallery: no entry \"%s\" (gallery --list lists them)\n", name.c_str());
    return 2;
  }

  // A fresh data directory, removed afterwards, unless one was given.
  std::string tempDir;
  if (options.dataDir.empty()) {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-gallery-XXXXXX").string();
    if (!mkdtemp(templ.data())) {
      std::fprintf(stderr, "gallery: cannot make a data directory\n");
      return 1;
    }
    tempDir = options.dataDir = templ;
  }
  if (!options.seed) options.seed = gallery::kSeed;
  if (options.clock.empty()) options.clock = gallery::kClock;
  options.scene = entry->scene;

  gallery::Runner runner(*entry);
  if (!options.headless) {
    options.screenshot = out;
    options.atFrame = runner.frames() + 1;
  }
  engine::Application& app = engine::Application::Get();
  const std::string error = app.Init(options, [] {
    std::vector<std::filesystem::path> roots = engine::Resources::Roots();
    roots.emplace_back(gallery::AssetsDir());
    engine::Resources::SetRoots(roots);
  });
  int code = 0;
  if (!error.empty()) {
    std::fprintf(stderr, "gallery: %s: %s\n", name.c_str(), error.c_str());
    code = 1;
  } else {
    while (!app.quitRequested()) {
      runner.Before();
      app.Frame();
      if (app.headless() && engine::Time::frameCount() > runner.frames()) break;
    }
    // The picture's texts, as a player would read them (warnings: the picture is still written).
    for (const std::string& problem : gallery::TextProblems())
      std::fprintf(stderr, "gallery: %s: text %s\n", name.c_str(), problem.c_str());
    if (!app.quitRequested()) app.RequestClose();
    code = app.exitCode();
    if (!gallery::Failures().empty()) code = 1;
  }
  app.Shutdown();
  if (!tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
  }
  return code;
}
