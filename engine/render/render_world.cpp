#include "engine/render/render_world.h"

#include <algorithm>

namespace engine {

RenderWorld& RenderWorld::Get() {
  static RenderWorld world;
  return world;
}

const std::vector<Camera*>& RenderWorld::SortedCameras() {
  sorted_.assign(cameras_.begin(), cameras_.end());
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->InstanceIndex() < b->InstanceIndex();
  });
  return sorted_;
}

}  // namespace engine
