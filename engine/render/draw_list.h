// DrawList: what one camera draws this frame, built on the CPU: the enabled renderers it sees (layer mask
// and view frustum), opaque meshes sorted by shader, material and mesh into batches (one draw call each),
// transparent things sorted by queue, sorting order and distance (far first), and the world-space vertices
// of sprites, trails, lines and particles. The storage is reused from frame to frame. Engine-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// The vertex layout every 3D and overlay draw uses.
struct GpuVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color;
};

struct DrawItem {
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;         // null: vertices [first, first + count) of DrawList::vertices
  const Texture* texture = nullptr;   // replaces the material's main texture (sprites), or null
  uint32_t first = 0, count = 0;
  Matrix4 model{1.0f};
  float distance = 0.0f;              // depth of the bounds' centre in front of the camera
  int sortingOrder = 0;
  int queue = 2000;
  uint32_t order = 0;                 // submission order, to keep ties stable
};

// Consecutive opaque items with the same material and mesh: one instanced draw call.
struct DrawBatch {
  uint32_t first = 0, count = 0;
};

class DrawList {
 public:
  // Collects and sorts what `camera` sees; `targetSize` is its target in pixels.
  void Build(const Camera& camera);

  Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vector3 cameraPosition{0, 0, 0};
  std::vector<DrawItem> opaque;          // sorted into batches
  std::vector<DrawBatch> batches;        // over `opaque`
  std::vector<DrawItem> transparent;     // in drawing order
  std::vector<GpuVertex> vertices;       // dynamic geometry, world space
  size_t culled = 0;                     // renderers outside the view

  // Draw calls this list takes: one per batch plus one per transparent item.
  size_t drawCalls() const { return batches.size() + transparent.size(); }

 private:
  void AddSprite(const class SpriteRenderer& r, const Matrix4& model, float distance);
  void AddTrail(const class TrailRenderer& r, float distance);
  void AddLine(const class LineRenderer& r, float distance);
  void AddParticles(const class ParticleSystem& r, float distance);
  void AddRibbon(const Vector3* points, size_t count, bool loop, float startWidth, float endWidth, Color startColor,
                 Color endColor, const float* fractions);
  DrawItem& AddTransparent(const class Renderer& r, float distance);
  void Sort();

  std::vector<DrawItem> scratch_;
  std::vector<std::pair<uint64_t, uint32_t>> keys_, sortScratch_;
  std::vector<Vector3> points_;
  std::vector<float> fractions_;
  Vector3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
  Vector4 planes_[6];
  Vector3 absPlanes_[6];
};

}  // namespace engine
