#include "engine/ui/ui_draw_list.h"

#include <algorithm>

namespace engine {

UiDrawList& UiDrawList::Get() {
  static auto* list = new UiDrawList();
  return *list;
}

void UiDrawList::Clear() {
  size_ = 0;
  commands_.clear();
  texture_.reset();
  clipped_ = false;
}

void UiDrawList::BeginElement(const Matrix4& localToScreen, const Color& multiplier, const Rect* clip) {
  matrix_ = localToScreen;
  multiplier_ = multiplier;
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : Rect();
}

void UiDrawList::SetTexture(const std::shared_ptr<Texture>& texture) {
  if (texture_ != texture) texture_ = texture;
}

UiDrawCommand& UiDrawList::Target() {
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    if (last.kind == UiDrawCommand::Kind::TRIANGLES && last.texture == texture_ && last.clipped == clipped_ &&
        (!clipped_ || last.clip == clip_))
      return last;
  }
  UiDrawCommand& c = commands_.emplace_back();
  c.texture = texture_;
  c.firstVertex = static_cast<uint32_t>(size_);
  c.clipped = clipped_;
  c.clip = clip_;
  return c;
}

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count) { AddTriangles(local, count, multiplier_); }

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count, const Color& multiplier) {
  if (count == 0) return;
  UiDrawCommand& c = Target();
  const size_t first = size_;
  if (first + count > vertices_.size()) vertices_.resize(std::max(first + count, vertices_.size() * 2));
  size_ = first + count;
  UiDrawVertex* out = vertices_.data() + first;
  const float m00 = matrix_[0][0], m01 = matrix_[0][1], m10 = matrix_[1][0], m11 = matrix_[1][1];
  const float tx = matrix_[3][0], ty = matrix_[3][1];
  const Color k = multiplier;
  for (size_t i = 0; i < count; ++i) {
    const UiDrawVertex& v = local[i];
    out[i].position = {m00 * v.position.x + m10 * v.position.y + tx, m01 * v.position.x + m11 * v.position.y + ty};
    out[i].uv = v.uv;
    out[i].color = {v.color.r * k.r, v.color.g * k.g, v.color.b * k.b, v.color.a * k.a};
  }
  c.vertexCount += static_cast<uint32_t>(count);
}

void UiDrawList::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
  const UiDrawVertex q[6] = {
      {{min.x, min.y}, {uvMin.x, uvMin.y}, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
      {{max.x, max.y}, {uvMax.x, uvMax.y}, color}, {{min.x, min.y}, {uvMin.x, uvMin.y}, color},
      {{max.x, max.y}, {uvMax.x, uvMax.y}, color}, {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
  };
  AddTriangles(q, 6);
}

void UiDrawList::AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                         const Matrix4& model) {
  UiDrawCommand& c = commands_.emplace_back();
  c.kind = UiDrawCommand::Kind::MESH;
  c.mesh = mesh;
  c.material = material;
  c.model = model;
  c.clipped = clipped_;
  c.clip = clip_;
  c.firstVertex = static_cast<uint32_t>(size_);
}

}  // namespace engine
