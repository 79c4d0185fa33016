// libFuzzer target for the preference file: any file content must load or be set aside as damaged, never crash;
// what loads must save and load again to the same values and the same file.
// Not part of the normal build. Built like scene_fuzz.cpp, linking only build-fuzz/libengine.a:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/prefs_fuzz.cpp \
//     -Wl,--whole-archive build-fuzz/libengine.a -Wl,--no-whole-archive $LIBS -o prefs_fuzz
//   ./prefs_fuzz -max_len=4096 -max_total_time=300 tests/fuzz/corpus/prefs

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return (std::filesystem::temp_directory_path() / ("slopemerge-prefs-fuzz-" + std::to_string(getpid()))).string();
  }();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Prefs::ResetForTests(dir);
  const std::string path = engine::Prefs::FilePath();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Prefs::Load();
  if (engine::Prefs::LastLoadError().empty()) {
    // A clean load writes back to a file that loads cleanly and writes back the same.
    engine::Prefs::SetInt("fuzz.touch", 1);
    if (!engine::Prefs::Save()) std::abort();
    const std::string saved = ReadAll(path);
    engine::Prefs::Load();
    if (!engine::Prefs::LastLoadError().empty() || engine::Prefs::GetInt("fuzz.touch") != 1) std::abort();
    engine::Prefs::SetInt("fuzz.touch", 1);
    if (!engine::Prefs::Save() || ReadAll(path) != saved) std::abort();
  } else if (std::filesystem::exists(path) && ReadAll(path) != std::string_view(reinterpret_cast<const char*>(data), size)) {
    std::abort();  // a damaged file is moved aside, never rewritten in place
  }
  return 0;
}
