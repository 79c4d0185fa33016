// Table parsing cost: a configuration-sized table of 50 data rows and 20 columns.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/tsv_parser.h"

namespace {

std::string MakeTable(int rows, int columns) {
  std::string text;
  for (int c = 0; c < columns; ++c) text += (c ? "\t" : "") + std::string("column") + std::to_string(c);
  text += "\r\n";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c) text += '\t';
      text += c % 7 == 3 ? "\\N" : std::to_string(r * 1000 + c * 37) + (c % 5 == 0 ? ".25" : "");
    }
    text += "\r\n";
  }
  return text;
}

void BM_TsvParse50x20(benchmark::State& state) {
  const std::string text = MakeTable(50, 20);
  const Quarno::TsvParser parser("\t", true, "\\N", "");
  for (auto _ : state) {
    Quarno::TsvList list = parser.Parse(text);
    benchmark::DoNotOptimize(list.Rows().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TsvParse50x20);

}  // namespace
