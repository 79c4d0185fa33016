#include "engine/ui/ui_draw_list.h"

namespace engine {

UiDrawList& UiDrawList::Get() {
  static auto* list = new UiDrawList();
  return *list;
}

void UiDrawList::Clear() {
  vertices_.clear();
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
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.clipped = clipped_;
  c.clip = clip_;
  return c;
}

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count) {
  if (count == 0) return;
  UiDrawCommand& c = Target();
  const Matrix4& m = matrix_;
  for (size_t i = 0; i < count; ++i) {
    const UiDrawVertex& v = local[i];
    UiDrawVertex out;
    out.position = {m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
                    m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]};
    out.uv = v.uv;
    out.color = {v.color.r * multiplier_.r, v.color.g * multiplier_.g, v.color.b * multiplier_.b,
                 v.color.a * multiplier_.a};
    vertices_.push_back(out);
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
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
}

}  // namespace engine
