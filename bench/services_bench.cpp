// Analytics: recording 10,000 events on the main thread (target: at most 5 ms), in memory only and with the
// JSON lines file written by the sink's writer thread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/analytics.h"

namespace {

std::string BenchFile() {
  return (std::filesystem::temp_directory_path() / ("slopemerge-bench-analytics-" + std::to_string(::getpid()) + ".jsonl"))
      .string();
}

void BM_Record10000AnalyticsEvents(benchmark::State& state) {
  engine::AnalyticsSink sink("bench");
  const std::string file = BenchFile();
  const bool toFile = state.range(0) != 0;
  if (toFile) sink.SetFile(file);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      sink.LogEvent("video", {{"revive", std::string("1")}});
      if (toFile && i % 167 == 166) sink.FlushAsync();  // a frame ends: 10,000 events over 60 frames
    }
    state.PauseTiming();
    sink.Flush();
    sink.ClearRecords();
    state.ResumeTiming();
  }
  sink.SetFile("");
  std::filesystem::remove(file);
}
BENCHMARK(BM_Record10000AnalyticsEvents)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMillisecond);

}  // namespace
