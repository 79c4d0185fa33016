#include "engine/app/options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/time/clock.h"

namespace engine {
namespace {
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool Letters(std::string_view s, size_t min, size_t max, bool digits) {
  if (s.size() < min || s.size() > max) return false;
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c)) && !(digits && std::isdigit(static_cast<unsigned char>(c))))
      return false;
  return true;
}

// A locale name: a language code, optionally a region or script, an encoding and a modifier ("pt_BR.UTF-8").
bool LocaleName(std::string_view s) {
  if (const size_t at = s.find('@'); at != std::string_view::npos) {
    if (!Letters(s.substr(at + 1), 1, 16, true)) return false;
    s = s.substr(0, at);
  }
  if (const size_t dot = s.find('.'); dot != std::string_view::npos) {
    const std::string_view encoding = s.substr(dot + 1);
    if (encoding.empty() || encoding.size() > 16) return false;
    for (char c : encoding)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    s = s.substr(0, dot);
  }
  const size_t sep = s.find_first_of("_-");
  if (sep == std::string_view::npos) return Letters(s, 2, 3, false);
  return Letters(s.substr(0, sep), 2, 3, false) && Letters(s.substr(sep + 1), 2, 8, true);
}
}  // namespace

std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
  if (const char* h = std::getenv("SLOPEMERGE_HEADLESS"); h && std::string(h) == "1") o.headless = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    bool given = false;
    // Takes the option's value; false when the command line ends first.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      given = true;
      return true;
    };
    // The one form of every malformed option: the option, what it takes, and the value given.
    auto bad = [&](const std::string& takes) -> std::string {
      return a + " takes " + takes + (given ? ", not \"" + v + "\"" : "") + " (see --help)";
    };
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
      if (!value(v) || v.empty()) return bad("a scene name");
      o.scene = v;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return bad("a whole number of frames from 0");
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return bad("a whole number from 0");
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (v.empty() || ec != std::errc() || p != v.data() + v.size()) return bad("a whole number from 0");
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return bad("a directory");
      o.dataDir = v;
    } else if (a == "--lang") {
      if (!value(v) || !LocaleName(v)) return bad("a language code such as en, de or pt_BR");
      o.lang = v;
    } else if (a == "--clock") {
      if (!value(v) || !Clock::CheckOption(v))
        return bad("a date yyyy-MM-dd, a time yyyy-MM-ddTHH:mm:ss, epoch seconds or a shift +S / -S");
      o.clock = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return bad("a directory");
      o.assetsDir = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return bad("a file name");
      o.screenshot = v;
    } else if (a == "--at-frame") {
      if (!value(v) || !ParseInt(v, o.atFrame) || o.atFrame < 1) return bad("a frame number from 1");
    } else if (a == "--window") {
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.windowWidth) ||
          !ParseInt(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64)
        return bad("a size WxH of at least 64x64, for example 540x960");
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
         "  --lang L            language code (en, de, fr, pt_BR, ...) instead of the system language;\n"
         "                      one the game has no texts in falls back to English\n"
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
