#include "engine/render/ui_batch.h"

#include <algorithm>

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
void CopyUiVertices(UiVertex* to, const UiVertex* from, size_t count) {
  // Four at a time: the loop's own count and branch are a third of a one-vertex iteration.
  const size_t whole = count & ~size_t{3};
  size_t i = 0;
  for (; i < whole; i += 4) {
    to[i] = from[i];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i + 2];
    to[i + 3] = from[i + 3];
  }
  for (; i < count; ++i) to[i] = from[i];
}

namespace {
// Cleared each frame; the vectors keep their storage, so steady-state frames do not allocate. `used` vertices
// are this frame's: the vector only grows, so a frame does not construct again the elements an earlier one
// had (UiVertex is not trivial, and construction costs as much as the copy).
struct BatchState {
  std::vector<UiBatch::Command> commands;
  std::vector<UiVertex> vertices;
  size_t used = 0;
};
BatchState& S() {
  static BatchState s;
  return s;
}
}  // namespace

void UiBatch::Clear() {
  S().commands.clear();
  S().used = 0;
}

void UiBatch::AddTriangles(const std::shared_ptr<Texture>& texture, const UiVertex* vertices, size_t count,
                           const Rect* clip) {
  count -= count % 3;
  if (!vertices || count == 0) return;
  AddTrianglesAt(texture, AddVertices(vertices, count), count, clip);
}

size_t UiBatch::AddVertices(const UiVertex* vertices, size_t count) {
  BatchState& s = S();
  const size_t first = s.used;
  if (count == 0) return first;
  if (first + count > s.vertices.size()) s.vertices.resize(std::max(first + count, s.vertices.size() * 2));
  CopyUiVertices(s.vertices.data() + first, vertices, count);
  s.used = first + count;
  return first;
}

void UiBatch::AddTrianglesAt(const std::shared_ptr<Texture>& texture, size_t firstVertex, size_t count,
                             const Rect* clip) {
  count -= count % 3;
  if (count == 0) return;
  Command& c = S().commands.emplace_back();
  c.kind = Command::TRIANGLES;
  c.texture = texture;
  c.firstVertex = firstVertex;
  c.vertexCount = count;
  c.clipped = clip != nullptr;
  if (clip) c.clip = *clip;
}

void UiBatch::AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                      const Matrix4& model, const Matrix4& viewProjection, const Rect* clip) {
  if (!mesh) return;
  Command& c = S().commands.emplace_back();
  c.kind = Command::MESH;
  c.mesh = mesh;
  c.material = material;
  c.model = model;
  c.viewProjection = viewProjection;
  c.clipped = clip != nullptr;
  if (clip) c.clip = *clip;
}

size_t UiBatch::CommandCount() { return S().commands.size(); }
const std::vector<UiBatch::Command>& UiBatch::commands() { return S().commands; }
std::span<const UiVertex> UiBatch::vertices() {
  const BatchState& s = S();
  return {s.vertices.data(), s.used};
}

}  // namespace engine
