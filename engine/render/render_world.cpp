#include "engine/render/render_world.h"

#include <algorithm>

namespace engine {

RenderWorld& RenderWorld::Get() {
  static RenderWorld world;
  return world;
}

const std::vector<Camera*>& RenderWorld::SortedCameras() {
  auto before = [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->InstanceIndex() < b->InstanceIndex();
  };
  // Insertion sort: a handful of cameras, and no temporary buffer (std::stable_sort allocates one).
  sorted_.assign(cameras_.begin(), cameras_.end());
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && before(sorted_[j], sorted_[j - 1]); --j) std::swap(sorted_[j], sorted_[j - 1]);
  return sorted_;
}

}  // namespace engine
