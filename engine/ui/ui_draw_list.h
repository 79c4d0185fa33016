// The UI layer's draw output for one frame: triangles in screen pixels (origin bottom-left) grouped into
// commands by texture and clip rectangle, and 3D meshes placed in the UI, in draw order. The UI module
// fills it after LateUpdate and hands it to the renderer.
//
// Batching: a draw joins the nearest earlier command of its texture and clip when it overlaps none of the
// commands after that one (screen-rectangle test), so a text between two images of one sheet does not split
// them. Overlapping draws keep their order; a mesh is never crossed. The picture is the same as drawing every
// element on its own in hierarchy order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/ui_batch.h"

namespace engine {

// One UI vertex: position (screen pixels once in the list), texture coordinate, colour.
using UiDrawVertex = UiVertex;

// A run of triangles sharing a texture and clip, or one mesh.
struct UiDrawCommand {
  enum class Kind { TRIANGLES, MESH } kind = Kind::TRIANGLES;
  std::shared_ptr<Texture> texture;  // null: plain white
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
  // Meshes only.
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Matrix4 model{1.0f};
};

// A graphic's triangles as the list last placed them on screen, kept by the graphic: while its transform,
// colour multiplier and local vertices (named by `version`) stay the same, the next frame copies them
// instead of transforming every vertex again. They are kept once the same inputs came twice in a row, so a
// graphic that moves every frame costs no extra copy.
struct UiVertexCache {
  std::vector<UiDrawVertex> screen;  // empty until kept
  uint64_t version = 0;
  uint32_t epoch = 0;  // 0: never seen
  float matrix[6] = {};
  Color multiplier;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // unclipped screen bounds
};

class UiDrawList {
 public:
  static UiDrawList& Get();

  void Clear();
  // Sets the transform, colour multiplier and clip for the vertices that follow.
  void BeginElement(const Matrix4& localToScreen, const Color& multiplier, const Rect* clip);
  void SetTexture(const std::shared_ptr<Texture>& texture);
  // Appends triangles given in the element's local space (three vertices each); colours are multiplied.
  void AddTriangles(const UiDrawVertex* local, size_t count);
  // The same with another colour multiplier for these triangles only (e.g. a text outline under its fill).
  void AddTriangles(const UiDrawVertex* local, size_t count, const Color& multiplier);
  // The same through a graphic's cache: `version` must change whenever the local vertices do.
  void AddTriangles(const UiDrawVertex* local, size_t count, const Color& multiplier, UiVertexCache& cache,
                    uint64_t version);
  // The same for `shiftCount` copies of the triangles, in shift order, each with its positions moved by its
  // shift in local space before they are placed (a text outline's copies, made straight on screen).
  // `version` must change whenever the local vertices or the shifts do.
  void AddShiftedTriangles(const UiDrawVertex* local, size_t count, const Vector2* shifts, size_t shiftCount,
                           const Color& multiplier, UiVertexCache& cache, uint64_t version);
  // Makes every graphic's cache miss once (tests compare against a build from scratch).
  static void InvalidateCaches();
  // The element's colour multiplier set by BeginElement.
  const Color& multiplier() const { return multiplier_; }
  // Appends a quad (two triangles) from its lower-left and upper-right corners and uv corners.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
  void AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const Matrix4& model);

  // The vertices in command order (each command's range is contiguous) and the commands.
  std::span<const UiDrawVertex> vertices() const;
  const std::vector<UiDrawCommand>& commands() const;
  // Hands the vertices in command order to `sink(const UiDrawVertex*, size_t)`, one contiguous run at a time,
  // straight from where they were written (no regrouped copy is made).
  template <class Sink>
  void ForEachRun(Sink&& sink) const {
    if (!reordered_) {
      if (size_ > 0) sink(vertices_.data(), size_);
      return;
    }
    for (const Extent& e : extents_)
      for (int32_t s = e.firstSpan; s >= 0; s = spans_[static_cast<size_t>(s)].next)
        sink(vertices_.data() + spans_[static_cast<size_t>(s)].first, size_t{spans_[static_cast<size_t>(s)].count});
  }

  // How many earlier commands a draw looks back through for one to join.
  static constexpr size_t kLookBack = 64;

 private:
  // A draw's vertices in submission order, chained per command.
  struct Span {
    uint32_t first = 0, count = 0;
    int32_t next = -1;
  };
  // A command's screen bounds (union of its draws, clipped) and its chain of spans.
  struct Extent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t firstSpan = -1, lastSpan = -1;
  };
  size_t Target(float x0, float y0, float x1, float y1);
  // Room for `count` more vertices at the end of this frame's storage.
  UiDrawVertex* Reserve(size_t count);
  // Transforms and colours `count` local vertices into `out`, once per shift added to their positions first
  // (no shifts: once, unmoved); returns their screen bounds in b[4].
  void TransformInto(const UiDrawVertex* local, size_t count, const Vector2* shifts, size_t shiftCount,
                     const Color& multiplier, UiDrawVertex* out, float b[4]) const;
  void AddCached(const UiDrawVertex* local, size_t count, const Vector2* shifts, size_t shiftCount,
                 const Color& multiplier, UiVertexCache& cache, uint64_t version);
  // Files the `count` vertices just written at the end under their command.
  void Commit(size_t count, float x0, float y0, float x1, float y1);
  // Gives each command its first vertex in command order (once per frame's changes).
  void Settle() const;
  // Regroups the vertices into `ordered_` when draws joined earlier commands.
  void Gather() const;

  // Storage only grows; `size_` vertices of it are this frame's, in submission order.
  std::vector<UiDrawVertex> vertices_;
  size_t size_ = 0;
  mutable std::vector<UiDrawCommand> commands_;  // first vertices settle in Finish
  std::vector<Extent> extents_;
  std::vector<Span> spans_;
  // Set when a draw joined a command before the last: vertices are then regrouped into `ordered_`.
  bool reordered_ = false;
  mutable bool settled_ = true, gathered_ = true;
  mutable std::vector<UiDrawVertex> ordered_;
  Matrix4 matrix_{1.0f};
  Color multiplier_;
  std::shared_ptr<Texture> texture_;
  bool clipped_ = false;
  Rect clip_;
};

}  // namespace engine
