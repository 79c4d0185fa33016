#include "engine/render/gpu_queue.h"

namespace engine::detail {
namespace {
uint32_t context = 0;
std::vector<std::pair<GpuKind, uint32_t>>& Queue() {
  static auto* q = new std::vector<std::pair<GpuKind, uint32_t>>();  // outlives static resources
  return *q;
}
}  // namespace

uint32_t GpuContext() { return context; }
void SetGpuContext(uint32_t generation) {
  context = generation;
  Queue().clear();
}
void ReleaseGpu(GpuKind kind, const GpuHandle& handle) {
  if (handle.id != 0 && context != 0 && handle.context == context) Queue().emplace_back(kind, handle.id);
}
void TakeGpuReleases(std::vector<std::pair<GpuKind, uint32_t>>& out) {
  out.clear();
  out.swap(Queue());
}

}  // namespace engine::detail
