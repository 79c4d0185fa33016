// Heap allocation counts for the benchmarks. The global allocation functions are replaced once for the whole
// benchmark program (alloc_count.cpp); a benchmark reads the counts before and after its timed loop.
#pragma once

namespace bench {

// Allocations made so far (every operator new, aligned ones included).
long long Allocations();
// Bytes currently allocated through operator new.
long long LiveBytes();
// False when the program's allocations do not go through these counters.
bool CountingWorks();

}  // namespace bench
