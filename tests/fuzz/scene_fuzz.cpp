// libFuzzer target for the scene and prefab reader: any text must build objects or be refused with an error,
// never crash, and what builds must write back to a file that builds again and writes the same (numbers within
// float noise: rotations are written as Euler angles of the stored quaternion).
// Not part of the normal build. Built like data_fuzz.cpp (libraries instrumented first), from the repo root:
//   F=-fsanitize=fuzzer-no-link,address,undefined
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSLOPEMERGE_BENCH=OFF -DCMAKE_C_FLAGS=$F -DCMAKE_CXX_FLAGS=$F
//   cmake --build build-fuzz --target data framework engine
//   LIBS=$(sed -n 's/^  LINK_LIBRARIES = //p' build-fuzz/build.ninja | head -1 | tr ' ' '\n' | grep -E '^/usr/.*\.so$|^-l' | sort -u)
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -DSLOPEMERGE_ASSETS_DIR='"assets"' \
//     -DSLOPEMERGE_GENERATED_ASSETS_DIR='"build-fuzz/generated-assets"' tests/fuzz/scene_fuzz.cpp \
//     -Wl,--whole-archive build-fuzz/libdata.a build-fuzz/libframework.a build-fuzz/libengine.a -Wl,--no-whole-archive \
//     $LIBS -o scene_fuzz
// Seeds: the shipped scenes and prefabs and the test fixtures (tests/fuzz/corpus/scene/ keeps what was found):
//   ./scene_fuzz -max_len=8192 -max_total_time=300 -dict=tests/fuzz/scene.dict tests/fuzz/corpus/scene
// Keep any crashing input as a regression case in the engine's scene tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/scene_file.h"

namespace {
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x == y || std::fabs(x - y) <= 1e-3 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR});
    return true;
  }();
  (void)quiet;
  const nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
  if (file.is_discarded()) return 0;
  engine::BuildResult first = engine::SceneFile::BuildDormant(file, "scenes/Fuzz");
  if (first.ok()) {
    const nlohmann::json written = engine::SceneFile::Write(first.objects);
    engine::BuildResult second = engine::SceneFile::BuildDormant(written, "scenes/Fuzz");
    if (!second.ok()) std::abort();
    if (!Same(engine::SceneFile::Write(second.objects), written)) std::abort();
    for (engine::GameObject* o : second.objects) engine::Destroy(o);
  } else if (!first.objects.empty()) {
    std::abort();  // a refused file leaves nothing behind
  }
  for (engine::GameObject* o : first.objects) engine::Destroy(o);
  engine::Application::Get().ResetForTests();
  return 0;
}
