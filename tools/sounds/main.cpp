// Writes the game's music loops and sound effects as WAV files under the directory given as the argument.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sounds/effects.h"
#include "tools/sounds/music.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out / "bgm", ec);
  std::filesystem::create_directories(out / "sounds", ec);
  if (ec) {
    std::fprintf(stderr, "sounds: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int failures = 0;
  auto write = [&](const std::string& path, const sounds::Track& track) {
    std::string error = sounds::WriteWav((out / (path + ".wav")).string(), track);
    if (!error.empty()) {
      std::fprintf(stderr, "sounds: %s\n", error.c_str());
      ++failures;
    }
  };
  for (const auto& song : sounds::Songs()) write("bgm/" + song.name, sounds::RenderSong(song));
  for (const auto& effect : sounds::Effects()) write(effect.path, effect.render());
  return failures ? 1 : 0;
}
