#include "engine/render/ui_batch.h"

namespace engine {
namespace {
// Cleared each frame; the vectors keep their storage, so steady-state frames do not allocate.
struct BatchState {
  std::vector<UiBatch::Command> commands;
  std::vector<UiVertex> vertices;
};
BatchState& S() {
  static BatchState s;
  return s;
}
}  // namespace

void UiBatch::Clear() {
  S().commands.clear();
  S().vertices.clear();
}

void UiBatch::AddTriangles(const std::shared_ptr<Texture>& texture, const UiVertex* vertices, size_t count,
                           const Rect* clip) {
  count -= count % 3;
  if (!vertices || count == 0) return;
  BatchState& s = S();
  Command& c = s.commands.emplace_back();
  c.kind = Command::TRIANGLES;
  c.texture = texture;
  c.firstVertex = s.vertices.size();
  c.vertexCount = count;
  c.clipped = clip != nullptr;
  if (clip) c.clip = *clip;
  s.vertices.insert(s.vertices.end(), vertices, vertices + count);
}

size_t UiBatch::AddVertices(const UiVertex* vertices, size_t count) {
  auto& v = S().vertices;
  const size_t first = v.size();
  if (count > 0) v.insert(v.end(), vertices, vertices + count);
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
const std::vector<UiVertex>& UiBatch::vertices() { return S().vertices; }

}  // namespace engine
