// Encoding and decoding a board-sized save record: about forty members with a few int arrays.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/serialization/nrbf.h"

namespace {

using namespace engine::nrbf;

ClassObject SaveRecord() {
  ClassObject o{"Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "Demo.SaveRecord", {}};
  o.Set("WorldName", "Default");
  o.Set("gold", 123456.75);
  o.Set("offlineAward", 42.0);
  for (int i = 0; i < 26; ++i) o.Set("counter" + std::to_string(i), i * 37);
  for (int i = 0; i < 4; ++i) o.Set("timer" + std::to_string(i), 1.0e9f + static_cast<float>(i));
  o.Set("savedAt", int64_t{1718000000});
  o.Set("muted", false);
  std::vector<int32_t> places(12, 0), gold(50), diamonds(50);
  places[0] = 1;
  for (int i = 0; i < 50; ++i) gold[i] = diamonds[i] = i % 7;
  o.Set("plantLvs", PrimitiveArray::Of(places));
  o.Set("goldBuyTimes", PrimitiveArray::Of(gold));
  o.Set("diamondBuyTimes", PrimitiveArray::Of(diamonds));
  return o;
}

void BM_NrbfWrite(benchmark::State& state) {
  const ClassObject record = SaveRecord();
  for (auto _ : state) {
    Result<std::vector<uint8_t>> bytes = Write(record);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_NrbfWrite);

void BM_NrbfRead(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Write(SaveRecord()).Get();
  for (auto _ : state) {
    Result<ClassObject> record = Read(bytes);
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfRead);

}  // namespace
