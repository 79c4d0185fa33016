#include "bench/alloc_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace {
std::atomic<long long> allocations{0};
std::atomic<long long> liveBytes{0};

void* Count(void* p) {
  if (!p) throw std::bad_alloc();
  allocations.fetch_add(1, std::memory_order_relaxed);
  liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void Release(void* p) {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Count(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Count(std::malloc(size ? size : 1)); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

// Over-aligned types (the tween pool's slots are cache-line aligned).
void* operator new(std::size_t size, std::align_val_t align) {
  const std::size_t a = static_cast<std::size_t>(align);
  return Count(std::aligned_alloc(a, (size + a - 1) / a * a));
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace bench {

long long Allocations() { return allocations.load(std::memory_order_relaxed); }
long long LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

bool CountingWorks() {
  const long long before = Allocations();
  void* p = ::operator new(32);
  benchmark::DoNotOptimize(p);
  ::operator delete(p);
  return Allocations() == before + 1;
}

}  // namespace bench
