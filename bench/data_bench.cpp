// Game data: loading every table, the mesh set and the language file; encoding and decoding the board record.
#include <benchmark/benchmark.h>

#include "data/game_config.h"
#include "data/game_data_model.h"
#include "data/localization.h"
#include "engine/assets/resources.h"
#include "engine/time/clock.h"

namespace {

void UseGameAssets() {
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
}

// Budget: 20 ms for all tables and the language file (the text and mesh caches are cleared every time).
void BM_LoadTablesAndLanguage(benchmark::State& state) {
  UseGameAssets();
  for (auto _ : state) {
    engine::Resources::ClearCache();
    Quarno::GameConfig config;
    Quarno::Localization language;
    const bool ok = config.Init() && language.Load("English");
    if (!ok) state.SkipWithError("the shipped data did not load");
    benchmark::DoNotOptimize(config.ballList.data());
    benchmark::DoNotOptimize(language.texts.size());
  }
}
BENCHMARK(BM_LoadTablesAndLanguage)->Unit(benchmark::kMillisecond);

Quarno::GameDataModel BusyRecord() {
  engine::Clock::SetFixedLocal(1800000000);
  Quarno::GameDataModel m = Quarno::GameDataModel::CreateDefaults();
  for (size_t i = 0; i < m.plantLvs.size(); ++i) m.plantLvs[i] = static_cast<int>(i * 4 + 1);
  for (size_t i = 0; i < m.goldBuyTimes.size(); ++i) m.goldBuyTimes[i] = m.diamondBuyTimes[i] = static_cast<int>(i);
  engine::Clock::Reset();
  return m;
}

// Budget: 50 us.
void BM_EncodeBoardRecord(benchmark::State& state) {
  const Quarno::GameDataModel m = BusyRecord();
  for (auto _ : state) benchmark::DoNotOptimize(m.Encode());
}
BENCHMARK(BM_EncodeBoardRecord)->Unit(benchmark::kMicrosecond);

// Budget: 50 us.
void BM_DecodeBoardRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = BusyRecord().Encode();
  Quarno::GameDataModel out;
  for (auto _ : state) {
    const auto decoded = Quarno::GameDataModel::Decode(bytes, out);
    if (!decoded.ok) state.SkipWithError("the record did not decode");
    benchmark::DoNotOptimize(out.gold);
  }
}
BENCHMARK(BM_DecodeBoardRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
