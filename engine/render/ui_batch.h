// UiBatch: the 2D overlay the UI layer draws through. Each frame the UI clears it and submits its triangles
// and 3D meshes in draw order (from its OnRender); the renderer draws them in submission order after every
// 3D camera, when the frame is presented (consecutive triangle commands with the same texture and clip are
// drawn as one call). The headless backend keeps the commands (tests read them) and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct UiVertex {
  Vector2 position;  // screen pixels, origin bottom-left
  Vector2 uv;
  Color color;
};

// Copies UI vertices with plain vector moves (a frame's runs are a few kilobytes each; memcpy's string
// instruction for those is no faster and hides the work from instruction profiles).
void CopyUiVertices(UiVertex* to, const UiVertex* from, size_t count);

class UiBatch {
 public:
  // Drops every command (the UI layer calls it at the start of its submission each frame).
  static void Clear();
  // Triangles (count a multiple of 3) with `texture` (null = white), clipped to the screen-pixel `clip` if given.
  static void AddTriangles(const std::shared_ptr<Texture>& texture /* null = white */, const UiVertex* vertices,
                           size_t count, const Rect* clip /* screen-pixel scissor or null */);
  // Appends vertices for AddTrianglesAt and returns the index of the first.
  static size_t AddVertices(const UiVertex* vertices, size_t count);
  // Triangles over vertices already appended with AddVertices (count trimmed to a multiple of 3).
  static void AddTrianglesAt(const std::shared_ptr<Texture>& texture, size_t firstVertex, size_t count,
                             const Rect* clip);
  // A 3D mesh drawn inside the UI with its own model and view-projection matrices (depth cleared first).
  static void AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                      const Matrix4& model, const Matrix4& viewProjection, const Rect* clip);
  // Commands submitted since the last Clear, one per non-empty Add call (tests).
  static size_t CommandCount();

  /* RENDERER SIDE */
  struct Command {
    enum Kind { TRIANGLES, MESH } kind = TRIANGLES;
    std::shared_ptr<Texture> texture;
    size_t firstVertex = 0, vertexCount = 0;  // TRIANGLES: a range of vertices()
    std::shared_ptr<Mesh> mesh;               // MESH
    std::shared_ptr<Material> material;
    Matrix4 model{1.0f};
    Matrix4 viewProjection{1.0f};
    bool clipped = false;
    Rect clip;
  };
  static const std::vector<Command>& commands();
  // This frame's vertices (valid until the next Clear or Add call).
  static std::span<const UiVertex> vertices();
};

}  // namespace engine
