// Renderer bookkeeping shared by the resource types and the GL renderer: the live context generation and
// the GPU objects whose owners died, to be deleted on the render thread's next frame.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace engine::detail {

enum class GpuKind { TEXTURE, MESH, SHADER, RENDER_TARGET };

// The current GL context generation (0 = no context; bumped whenever a context is made).
uint32_t GpuContext();
void SetGpuContext(uint32_t generation);
// Queues `handle`'s GPU object for deletion if it belongs to the live context.
void ReleaseGpu(GpuKind kind, const GpuHandle& handle);
// Takes the queued deletions.
void TakeGpuReleases(std::vector<std::pair<GpuKind, uint32_t>>& out);

}  // namespace engine::detail
