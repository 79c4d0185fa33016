#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Translation * rotation * scale, written out (the hot path of a frame's matrices).
Matrix4 LocalMatrix(const Transform& t) {
  const Quaternion& q = t.localRotation();
  const Vector3& s = t.localScale();
  const Vector3& p = t.localPosition();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4 m;
  m[0] = Vector4((1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x, 0);
  m[1] = Vector4(2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y, 0);
  m[2] = Vector4(2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z, 0);
  m[3] = Vector4(p, 1);
  return m;
}

// Product of two affine matrices (the bottom rows are 0 0 0 1).
Matrix4 AffineMultiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) r[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z + (c == 3 ? a[3] : Vector4(0));
  return r;
}

Matrix4 WorldMatrix(const Transform& t) {
  Matrix4 m = LocalMatrix(t);
  for (const Transform* p = t.parent(); p; p = p->parent()) m = AffineMultiply(LocalMatrix(*p), m);
  return m;
}

// True when the box is wholly outside one of the frustum planes (n.p + w >= 0 inside; absPlanes = |n|).
bool Outside(const Vector4* planes, const Vector3* absPlanes, const Bounds& b) {
  const float cx = b.center.x, cy = b.center.y, cz = b.center.z;
  const float ex = b.extents.x, ey = b.extents.y, ez = b.extents.z;
  for (int i = 0; i < 6; ++i) {
    const Vector4& p = planes[i];
    const Vector3& a = absPlanes[i];
    if (p.x * cx + p.y * cy + p.z * cz + p.w + a.x * ex + a.y * ey + a.z * ez < 0) return true;
  }
  return false;
}

// The world box of a local box under an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
  Bounds b;
  const Vector3& c = local.center;
  const Vector3& e = local.extents;
  for (int i = 0; i < 3; ++i) {
    b.center[i] = m[0][i] * c.x + m[1][i] * c.y + m[2][i] * c.z + m[3][i];
    b.extents[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
  }
  return b;
}

// Sorts (key, index) pairs by key: least-significant-digit radix sort, skipping digits every key shares.
void RadixSort(std::vector<std::pair<uint64_t, uint32_t>>& keys, std::vector<std::pair<uint64_t, uint32_t>>& tmp) {
  constexpr int kBits = 11, kBuckets = 1 << kBits;
  tmp.resize(keys.size());
  uint32_t counts[kBuckets];
  for (int shift = 0; shift < 64; shift += kBits) {
    std::fill(std::begin(counts), std::end(counts), 0u);
    for (const auto& k : keys) ++counts[(k.first >> shift) & (kBuckets - 1)];
    if (counts[(keys[0].first >> shift) & (kBuckets - 1)] == keys.size()) continue;  // one digit for all
    uint32_t sum = 0;
    for (uint32_t& c : counts) {
      const uint32_t n = c;
      c = sum;
      sum += n;
    }
    for (const auto& k : keys) tmp[counts[(k.first >> shift) & (kBuckets - 1)]++] = k;
    keys.swap(tmp);
  }
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void DrawList::Build(const Camera& camera) {
  opaque.clear();
  batches.clear();
  transparent.clear();
  vertices.clear();
  scratch_.clear();
  culled = 0;

  view = camera.worldToCameraMatrix();
  projection = camera.projectionMatrix();
  viewProjection = projection * view;
  const Transform* ct = camera.transform();
  const Quaternion cr = ct ? ct->rotation() : Quaternion(1, 0, 0, 0);
  cameraPosition = ct ? ct->position() : Vector3(0);
  cameraRight_ = cr * Vector3(1, 0, 0);
  cameraUp_ = cr * Vector3(0, 1, 0);
  cameraForward_ = cr * Vector3(0, 0, 1);
  const Matrix4 culling = camera.cullingMatrix();
  for (int i = 0; i < 3; ++i) {
    const Vector4 row3(culling[0][3], culling[1][3], culling[2][3], culling[3][3]);
    const Vector4 row(culling[0][i], culling[1][i], culling[2][i], culling[3][i]);
    planes_[i * 2] = row3 + row;
    planes_[i * 2 + 1] = row3 - row;
  }
  for (int i = 0; i < 6; ++i) absPlanes_[i] = glm::abs(Vector3(planes_[i]));
  const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
  auto layerVisible = [mask](const Renderer* r) {
    const int layer = r->gameObject() ? r->gameObject()->layer : 0;
    return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
  };
  const RenderWorld& world = RenderWorld::Get();

  for (Renderer* base : world.renderers(RendererKind::MESH)) {
    const auto* r = static_cast<const MeshRenderer*>(base);
    const Mesh* mesh = r->mesh();
    if (!mesh || mesh->indices.empty() || !layerVisible(r)) continue;
    const Matrix4 model = WorldMatrix(*r->transform());
    const Bounds b = TransformBounds(mesh->bounds(), model);
    if (Outside(planes_, absPlanes_, b)) {
      ++culled;
      continue;
    }
    const Material& material = r->drawMaterial();
    const int queue = material.renderQueue();
    DrawItem& item = queue < 2500 ? scratch_.emplace_back() : transparent.emplace_back();
    item.material = &material;
    item.mesh = mesh;
    item.model = model;
    item.distance = glm::dot(b.center - cameraPosition, cameraForward_);
    item.sortingOrder = r->sortingOrder;
    item.queue = queue;
  }

  for (Renderer* base : world.renderers(RendererKind::SPRITE)) {
    const auto* r = static_cast<const SpriteRenderer*>(base);
    if (!r->sprite() || !layerVisible(r)) continue;
    const Bounds b = r->bounds();
    if (Outside(planes_, absPlanes_, b)) {
      ++culled;
      continue;
    }
    AddSprite(*r, WorldMatrix(*r->transform()), glm::dot(b.center - cameraPosition, cameraForward_));
  }
  for (Renderer* base : world.renderers(RendererKind::TRAIL)) {
    const auto* r = static_cast<const TrailRenderer*>(base);
    if (r->positionCount() == 0 || !layerVisible(r)) continue;
    const Bounds b = r->bounds();
    if (Outside(planes_, absPlanes_, b)) {
      ++culled;
      continue;
    }
    AddTrail(*r, glm::dot(b.center - cameraPosition, cameraForward_));
  }
  for (Renderer* base : world.renderers(RendererKind::LINE)) {
    const auto* r = static_cast<const LineRenderer*>(base);
    if (r->positionCount() < 2 || !layerVisible(r)) continue;
    const Bounds b = r->bounds();
    if (Outside(planes_, absPlanes_, b)) {
      ++culled;
      continue;
    }
    AddLine(*r, glm::dot(b.center - cameraPosition, cameraForward_));
  }
  for (Renderer* base : world.renderers(RendererKind::PARTICLES)) {
    const auto* r = static_cast<const ParticleSystem*>(base);
    if (r->particleCount() == 0 || !layerVisible(r)) continue;
    const Bounds b = r->bounds();
    if (Outside(planes_, absPlanes_, b)) {
      ++culled;
      continue;
    }
    AddParticles(*r, glm::dot(b.center - cameraPosition, cameraForward_));
  }
  Sort();
}

DrawItem& DrawList::AddTransparent(const Renderer& r, float distance) {
  DrawItem& item = transparent.emplace_back();
  item.material = &r.drawMaterial();
  item.mesh = nullptr;
  item.texture = nullptr;
  item.model = Matrix4(1.0f);
  item.first = static_cast<uint32_t>(vertices.size());
  item.count = 0;
  item.distance = distance;
  item.sortingOrder = r.sortingOrder;
  item.queue = std::max(2500, item.material->renderQueue());
  return item;
}

void DrawList::AddSprite(const SpriteRenderer& r, const Matrix4& model, float distance) {
  const Sprite& sprite = *r.sprite();
  DrawItem& item = AddTransparent(r, distance);
  item.texture = sprite.texture.get();
  const Vector2 size = r.drawSize();
  const Vector2 lo = -sprite.pivot * size;
  Vector4 uv = sprite.uv();
  if (r.flipX) std::swap(uv.x, uv.z);
  if (r.flipY) std::swap(uv.y, uv.w);
  const Vector3 normal = glm::normalize(Vector3(model * Vector4(0, 0, -1, 0)));
  const Color color = r.color;

  // Columns and rows of the quad grid: one cell, or three by three when sliced with a border.
  float xs[4], ys[4], us[4], vs[4];
  int cols = 1, rows = 1;
  xs[0] = lo.x;
  ys[0] = lo.y;
  us[0] = uv.x;
  vs[0] = uv.y;
  if (r.drawMode == SpriteDrawMode::SLICED && sprite.border != Vector4(0)) {
    const float ppu = sprite.pixelsPerUnit;
    const float tw = sprite.texture ? static_cast<float>(sprite.texture->width()) : 1.0f;
    const float th = sprite.texture ? static_cast<float>(sprite.texture->height()) : 1.0f;
    // Borders shrink together when the drawn size is smaller than both of them.
    const float bl = sprite.border.x / ppu, bb = sprite.border.y / ppu, br = sprite.border.z / ppu, bt = sprite.border.w / ppu;
    const float sx = bl + br > size.x && bl + br > 0 ? size.x / (bl + br) : 1.0f;
    const float sy = bb + bt > size.y && bb + bt > 0 ? size.y / (bb + bt) : 1.0f;
    const float du0 = sprite.border.x / tw * (r.flipX ? -1 : 1), du1 = sprite.border.z / tw * (r.flipX ? -1 : 1);
    const float dv0 = sprite.border.y / th * (r.flipY ? -1 : 1), dv1 = sprite.border.w / th * (r.flipY ? -1 : 1);
    cols = rows = 3;
    xs[1] = lo.x + bl * sx;
    xs[2] = lo.x + size.x - br * sx;
    ys[1] = lo.y + bb * sy;
    ys[2] = lo.y + size.y - bt * sy;
    us[1] = uv.x + du0;
    us[2] = uv.z - du1;
    vs[1] = uv.y + dv0;
    vs[2] = uv.w - dv1;
  }
  xs[cols] = lo.x + size.x;
  ys[rows] = lo.y + size.y;
  us[cols] = uv.z;
  vs[rows] = uv.w;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      auto corner = [&](int ci, int cj) {
        return GpuVertex{Vector3(model * Vector4(xs[ci], ys[cj], 0, 1)), normal, {us[ci], vs[cj]}, color};
      };
      const GpuVertex a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
      // Wound to face -z, toward a camera looking along +z.
      vertices.insert(vertices.end(), {a, d, c, a, c, b});
    }
  item.count = static_cast<uint32_t>(vertices.size()) - item.first;
}

void DrawList::AddRibbon(const Vector3* points, size_t count, bool loop, float startWidth, float endWidth,
                         Color startColor, Color endColor, const float* fractions) {
  const size_t n = loop ? count + 1 : count;
  auto point = [&](size_t i) { return points[i % count]; };
  auto fraction = [&](size_t i) { return i >= count ? 1.0f : fractions[i]; };
  GpuVertex prevL{}, prevR{};
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = point(i);
    const Vector3 before = i > 0 ? point(i - 1) : (loop ? point(count - 1) : p);
    const Vector3 after = i + 1 < n ? point(i + 1) : (loop ? point(1 % count) : p);
    Vector3 tangent = after - before;
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = cameraRight_;
    Vector3 side = glm::cross(tangent, cameraPosition - p);
    const float len = glm::length(side);
    side = len > 1e-9f ? side / len : cameraUp_;
    const float f = fraction(i);
    const float width = startWidth + (endWidth - startWidth) * f;
    const Color c = Lerp(startColor, endColor, f);
    const Vector3 normal = glm::normalize(cameraPosition - p + Vector3(0, 1e-6f, 0));
    const GpuVertex l{p - side * (width * 0.5f), normal, {f, 0}, c};
    const GpuVertex r{p + side * (width * 0.5f), normal, {f, 1}, c};
    if (i > 0) vertices.insert(vertices.end(), {prevL, l, r, prevL, r, prevR});
    prevL = l;
    prevR = r;
  }
}

void DrawList::AddTrail(const TrailRenderer& r, float distance) {
  points_.clear();
  fractions_.clear();
  const int n = r.positionCount();
  const float life = std::max(r.time, 1e-6f);
  // Newest first, so width and colour run from start at the head to end at the tail.
  if (r.emitting && r.transform()) {
    points_.push_back(r.transform()->position());
    fractions_.push_back(0.0f);
  }
  for (int i = n - 1; i >= 0; --i) {
    const Vector3 p = r.GetPosition(i);
    if (!points_.empty() && glm::distance(points_.back(), p) < 1e-6f) continue;
    points_.push_back(p);
    fractions_.push_back(std::clamp(r.GetAge(i) / life, 0.0f, 1.0f));
  }
  if (points_.size() < 2) return;
  DrawItem& item = AddTransparent(r, distance);
  AddRibbon(points_.data(), points_.size(), false, r.startWidth, r.endWidth, r.startColor, r.endColor, fractions_.data());
  item.count = static_cast<uint32_t>(vertices.size()) - item.first;
}

void DrawList::AddLine(const LineRenderer& r, float distance) {
  points_.clear();
  fractions_.clear();
  const int n = r.positionCount();
  const Matrix4 m = r.useWorldSpace ? Matrix4(1.0f) : WorldMatrix(*r.transform());
  float total = 0;
  for (int i = 0; i < n; ++i) {
    const Vector3 p = Vector3(m * Vector4(r.positions[i], 1.0f));
    if (i > 0) total += glm::distance(points_.back(), p);
    points_.push_back(p);
    fractions_.push_back(total);
  }
  if (r.loop) total += glm::distance(points_.back(), points_.front());
  for (float& f : fractions_) f = total > 0 ? f / total : 0.0f;
  DrawItem& item = AddTransparent(r, distance);
  AddRibbon(points_.data(), points_.size(), r.loop, r.startWidth, r.endWidth, r.startColor, r.endColor, fractions_.data());
  item.count = static_cast<uint32_t>(vertices.size()) - item.first;
}

void DrawList::AddParticles(const ParticleSystem& r, float distance) {
  DrawItem& item = AddTransparent(r, distance);
  const bool local = r.simulationSpace == ParticleSpace::LOCAL;
  const Matrix4 m = local ? WorldMatrix(*r.transform()) : Matrix4(1.0f);
  const Vector3 normal = -cameraForward_;
  for (const ParticleSystem::Particle& p : r.particles()) {
    const Vector3 c = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
    const float h = r.CurrentSize(p) * 0.5f;
    const Color color = r.CurrentColor(p);
    const Vector3 dx = cameraRight_ * h, dy = cameraUp_ * h;
    const GpuVertex a{c - dx - dy, normal, {0, 0}, color}, b{c + dx - dy, normal, {1, 0}, color};
    const GpuVertex cc{c + dx + dy, normal, {1, 1}, color}, d{c - dx + dy, normal, {0, 1}, color};
    vertices.insert(vertices.end(), {a, d, cc, a, cc, b});
  }
  item.count = static_cast<uint32_t>(vertices.size()) - item.first;
}

void DrawList::Sort() {
  // Opaque: by queue, shader, material, mesh; runs of one material and mesh become batches.
  keys_.clear();
  for (uint32_t i = 0; i < scratch_.size(); ++i) {
    const DrawItem& it = scratch_[i];
    const uint64_t queue = static_cast<uint64_t>(std::clamp(it.queue, 0, 0xFFFF));
    const uint64_t shader = it.material->shader ? it.material->shader->sortId() & 0xFFF : 0;
    const uint64_t key = queue << 48 | shader << 36 | (static_cast<uint64_t>(it.material->sortId()) & 0xFFFFF) << 16 |
                         (it.mesh->sortId() & 0xFFFF);
    keys_.emplace_back(key, i);
  }
  if (!keys_.empty()) RadixSort(keys_, sortScratch_);
  for (const auto& [key, index] : keys_) {
    const DrawItem& it = scratch_[index];
    if (opaque.empty() || opaque.back().material != it.material || opaque.back().mesh != it.mesh)
      batches.push_back({static_cast<uint32_t>(opaque.size()), 0});
    opaque.push_back(it);
    ++batches.back().count;
  }

  // Transparent: by queue, sorting order, then far to near.
  for (uint32_t i = 0; i < transparent.size(); ++i) transparent[i].order = i;
  std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
}

}  // namespace engine
