// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  bool headless = false;
  std::string scene;            // first scene ("" = the game's default)
  int frames = -1;              // stop after this many frames (-1: run until closed)
  std::optional<uint64_t> seed; // random seed (default: from the clock)
  bool printSeed = false;
  std::string dataDir;          // "" = default data directory
  std::string lang;             // "" = system language
  std::string clock;            // wall-clock setting or shift (see engine/time/clock.h)
  std::string assetsDir;        // "" = the build's assets directory
  std::string screenshot;       // write a PNG of the screen at frame `atFrame`, then exit
  int atFrame = 1;
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  bool help = false;
  bool quiet = false;

  // Parses argv; returns an error message for a bad option or value.
  static std::optional<std::string> Parse(int argc, char** argv, Options& out);
  static std::string HelpText(const std::string& program);
};

}  // namespace engine
