// libFuzzer target for the game data readers: the board's save file, the configuration tables and the language
// file. The first byte picks the reader, the rest is its input. Any input must load or be refused cleanly.
// Not part of the normal build. From the repo root, with clang (libraries instrumented, then the target linked
// against them and the system libraries the normal build links):
//   F=-fsanitize=fuzzer-no-link,address,undefined
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSLOPEMERGE_BENCH=OFF -DCMAKE_C_FLAGS=$F -DCMAKE_CXX_FLAGS=$F
//   cmake --build build-fuzz --target data framework engine
//   LIBS=$(sed -n 's/^  LINK_LIBRARIES = //p' build-fuzz/build.ninja | head -1 | tr ' ' '\n' | grep -E '^/usr/.*\.so$|^-l' | sort -u)
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -DSLOPEMERGE_ASSETS_DIR='"assets"' \
//     tests/fuzz/data_fuzz.cpp build-fuzz/libdata.a build-fuzz/libframework.a build-fuzz/libengine.a $LIBS -o data_fuzz
// Seeds: a selector byte followed by a shipped file, e.g. printf '\x01' | cat - assets/Config/Balls.tsv > corpus/balls
// (0 save file, 1 Balls, 2 Boxs, 3 UserLevelData, 4 DailyTask, 5 language file). Then:
//   ./data_fuzz -max_len=8192 -max_total_time=300 corpus
// Keep any crashing input as a regression case in the data tests.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "data/game_config.h"
#include "data/game_data_model.h"
#include "data/localization.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "framework/tsv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Prefs::ResetForTests("/nonexistent-slopemerge-fuzz");  // task rows read their keys; nothing is saved
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::span<const uint8_t> input(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  static const Quarno::TsvParser parser("\t", true, "\\N", "");
  Quarno::GameConfig config;
  switch (data[0] % 6) {
    case 0: {
      Quarno::GameDataModel record;
      const auto decoded = Quarno::GameDataModel::Decode(input, record);
      if (decoded.ok) {
        // What loads is in range and writes back to a stream that loads to the same record.
        if (record.level < 1 || record.level > 50 || record.selBall < 0 || record.selBall > 49) std::abort();
        Quarno::GameDataModel again;
        if (!Quarno::GameDataModel::Decode(record.Encode(), again).ok || again.Encode() != record.Encode()) std::abort();
      }
      break;
    }
    case 1: config.LoadBalls(parser.Parse(text)); break;
    case 2: config.LoadBoxs(parser.Parse(text)); break;
    case 3: config.LoadUserLevels(parser.Parse(text)); break;
    case 4: config.LoadDailyTasks(parser.Parse(text)); break;
    case 5: {
      Quarno::Localization language;
      language.Parse(text);
      for (const auto& [key, value] : language.texts)
        if (language.Translate(key) != value) std::abort();
      break;
    }
  }
  return 0;
}
