// RenderWorld: the enabled cameras, lights and renderers, kept in flat lists as they are enabled and
// disabled, so a frame's walks allocate nothing. Engine-internal.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderWorld {
 public:
  static RenderWorld& Get();

  void Add(Camera* c) { AddTo(cameras_, c, c->listIndex_); }
  void Remove(Camera* c) { RemoveFrom(cameras_, c, c->listIndex_); }
  void Add(Light* l) { AddTo(lights_, l, l->listIndex_); }
  void Remove(Light* l) { RemoveFrom(lights_, l, l->listIndex_); }
  void Add(Renderer* r) { AddTo(renderers_[static_cast<int>(r->kind_)], r, r->listIndex_); }
  void Remove(Renderer* r) { RemoveFrom(renderers_[static_cast<int>(r->kind_)], r, r->listIndex_); }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Renderer*>& renderers(RendererKind kind) const { return renderers_[static_cast<int>(kind)]; }

  // Cameras in drawing order (target textures first, then by depth), rebuilt on demand.
  const std::vector<Camera*>& SortedCameras();

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item, int& index) {
    if (index < 0) return;
    T* last = list.back();
    list[index] = last;
    SetIndex(last, index);
    list.pop_back();
    index = -1;
  }
  static void SetIndex(Camera* c, int i) { c->listIndex_ = i; }
  static void SetIndex(Light* l, int i) { l->listIndex_ = i; }
  static void SetIndex(Renderer* r, int i) { r->listIndex_ = i; }

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_[5];
  std::vector<Camera*> sorted_;
};

}  // namespace engine
