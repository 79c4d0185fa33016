#include "engine/app/options.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
  if (const char* h = std::getenv("SLOPEMERGE_HEADLESS"); h && std::string(h) == "1") o.headless = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--print-seed") {
      o.printSeed = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return "--scene needs a scene name";
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return "--frames needs a whole number";
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return "--seed needs a number";
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (ec != std::errc() || p != v.data() + v.size()) return "--seed needs a number";
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return "--data-dir needs a directory";
    } else if (a == "--lang") {
      if (!value(o.lang)) return "--lang needs a language code";
    } else if (a == "--clock") {
      if (!value(o.clock)) return "--clock needs a time or a shift";
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return "--assets needs a directory";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return "--screenshot needs a file name";
    } else if (a == "--at-frame") {
      if (!value(v) || !ParseInt(v, o.atFrame) || o.atFrame < 1) return "--at-frame needs a frame number from 1";
    } else if (a == "--window") {
      if (!value(v)) return "--window needs WxH";
      const size_t x = v.find('x');
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.windowWidth) ||
          !ParseInt(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64)
        return "--window needs WxH, for example 540x960";
    } else {
      return "unknown option " + a + " (see --help)";
    }
  }
  return std::nullopt;
}

std::string Options::HelpText(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "  --headless          run without a window, sound or GPU, at a fixed 1/60 s step\n"
         "  --scene NAME        first scene to load (Application or Menu)\n"
         "  --frames N          stop after N frames\n"
         "  --seed S            seed of the random source\n"
         "  --print-seed        print the seed in use\n"
         "  --data-dir DIR      where progress and preferences are kept\n"
         "  --lang L            language code (en, de, fr, ...) instead of the system language\n"
         "  --clock T           set the wall clock (yyyy-MM-dd, yyyy-MM-ddTHH:MM:SS, epoch seconds)\n"
         "                      or shift it (+SECONDS, -SECONDS)\n"
         "  --assets DIR        asset directory\n"
         "  --screenshot FILE   write the screen as a PNG at --at-frame N, then exit\n"
         "  --at-frame N        frame of the screenshot (default 1)\n"
         "  --window WxH        window size (default 540x960)\n"
         "  --fullscreen        full-screen window\n"
         "  --quiet             no informational log lines\n"
         "  --help              this text\n";
}

}  // namespace engine
