/*
 * Turns local-space UI triangles into screen vertices and files them under draw commands. Each add
 * writes its vertices at the end of vertices_ and gets their screen bounds; Commit then asks
 * Target which command they join and chains them to it as spans, with commands_ and extents_
 * running in parallel by index. Written vertices stay where they are: the readers settle the
 * command offsets, and vertices() regroups a copy only if a draw joined an earlier command.
 * BeginElement and SetTexture set the state that later adds read. Clear starts a frame but keeps
 * the vertex storage, matrix and multiplier.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

UiDrawList& UiDrawList::Get() {
  // Allocated once and never deleted, so no destructor runs at exit while other statics may still
  // use the list.
  static auto* list = new UiDrawList();
  return *list;
}

void UiDrawList::Clear() {
  size_ = 0;
  commands_.clear();
  extents_.clear();
  spans_.clear();
  reordered_ = false;
  settled_ = gathered_ = true;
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

// Picks the command for a draw with these bounds, or appends one, and returns its index. The match
// is tested before the overlap, since a draw may cover the command it joins: its vertices come
// later there. Example: a sheet image at x 0-10, text at 20-30, then a sheet image at 12-18 passes
// the text without overlap and joins command 0.
size_t UiDrawList::Target(float x0, float y0, float x1, float y1) {
  const size_t n = commands_.size();
  const size_t stop = n > kLookBack ? n - kLookBack : 0;
  for (size_t i = n; i-- > stop;) {
    const UiDrawCommand& c = commands_[i];
    if (c.kind == UiDrawCommand::Kind::MESH) break;
    if (c.texture == texture_ && c.clipped == clipped_ && (!clipped_ || c.clip == clip_)) {
      if (i + 1 != n) reordered_ = true;
      return i;
    }
    // Strict: rectangles that only share an edge cover no common pixel.
    const Extent& e = extents_[i];
    if (x0 < e.x1 && e.x0 < x1 && y0 < e.y1 && e.y0 < y1) break;
  }
  UiDrawCommand& c = commands_.emplace_back();
  c.texture = texture_;
  c.firstVertex = static_cast<uint32_t>(size_);
  c.clipped = clipped_;
  c.clip = clip_;
  extents_.push_back({x0, y0, x1, y1, -1, -1});
  return n;
}

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count) { AddTriangles(local, count, multiplier_); }

namespace {
uint32_t& CacheEpoch() {
  static uint32_t epoch = 1;
  return epoch;
}
}  // namespace

void UiDrawList::InvalidateCaches() {
  uint32_t& e = CacheEpoch();
  // One new number makes the stored epochs mismatch. 0xFFFFFFFF is followed by 1, since 0 marks a
  // cache never seen.
  e = e + 1 == 0 ? 1 : e + 1;
}

// Returns the write position without moving size_; Commit does that once the vertices are in
// place. The pointer holds until the next Reserve, which may reallocate. Growth at least doubles:
// 100 stored, 90 used and 20 wanted gives 200.
UiDrawVertex* UiDrawList::Reserve(size_t count) {
  if (size_ + count > vertices_.size()) vertices_.resize(std::max(size_ + count, vertices_.size() * 2));
  return vertices_.data() + size_;
}

namespace {
// The SSE2 and scalar loops compute the same expressions in the same order, so they agree bitwise: position
// (m00 * x + m10 * y) + tx, colour component-wise, bounds folded vertex by vertex as std::min/std::max do
// (a NaN never enters them).
#if defined(__SSE2__)
// Places vertices with SSE2. The position's two lanes are computed twice, the second pair negated, so one
// minps folds both bounds: [min x, min y, -max x, -max y] (max(x, h) is -min(-x, -h) bit for bit).
struct Placer {
  // TransformInto fills these four by position, so their order counts: the matrix's x axis, y axis
  // and translation, each as an x, y pair repeated in both halves, then the colour multiplier.
  __m128 a, c, t, k;
  __m128 bounds = _mm_set1_ps(1e30f);
  const __m128 negateHigh = _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f);

  // One vertex; its position moved by `shift` (lanes 0 and 1) first when kShifted.
  template <bool kShifted>
  void Place(const UiDrawVertex& v, __m128 shift, UiDrawVertex& out) {
    const __m128 pu = _mm_loadu_ps(&v.position.x);  // x y u v
    const __m128 p = kShifted ? _mm_add_ps(pu, shift) : pu;
    const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0))),
                                           _mm_mul_ps(c, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)))),
                                t);
    // minps returns its second operand unless the first compares less: std::min(bound, value)'s choice.
    bounds = _mm_min_ps(_mm_xor_ps(s, negateHigh), bounds);
    // Lanes 0 and 1 come from the placed position, 2 and 3 from the source, so the uv passes
    // through without the shift.
    _mm_storeu_ps(&out.position.x, _mm_shuffle_ps(s, _mm_loadu_ps(&v.position.x), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(&out.color.r, _mm_mul_ps(_mm_loadu_ps(&v.color.r), k));
  }
  // Two vertices: their positions share one transform ([x0 y0 x1 y1]); the bounds still fold one, then the other.
  template <bool kShifted>
  void PlacePair(const UiDrawVertex* v, __m128 shift, UiDrawVertex* out) {
    const __m128 p0 = kShifted ? _mm_add_ps(_mm_loadu_ps(&v[0].position.x), shift) : _mm_loadu_ps(&v[0].position.x);
    const __m128 p1 = kShifted ? _mm_add_ps(_mm_loadu_ps(&v[1].position.x), shift) : _mm_loadu_ps(&v[1].position.x);
    const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_shuffle_ps(p0, p1, _MM_SHUFFLE(0, 0, 0, 0))),
                                           _mm_mul_ps(c, _mm_shuffle_ps(p0, p1, _MM_SHUFFLE(1, 1, 1, 1)))),
                                t);
    bounds = _mm_min_ps(_mm_xor_ps(_mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 0, 1, 0)), negateHigh), bounds);
    bounds = _mm_min_ps(_mm_xor_ps(_mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 2, 3, 2)), negateHigh), bounds);
    _mm_storeu_ps(&out[0].position.x, _mm_shuffle_ps(s, _mm_loadu_ps(&v[0].position.x), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(&out[1].position.x, _mm_shuffle_ps(s, _mm_loadu_ps(&v[1].position.x), _MM_SHUFFLE(3, 2, 3, 2)));
    _mm_storeu_ps(&out[0].color.r, _mm_mul_ps(_mm_loadu_ps(&v[0].color.r), k));
    _mm_storeu_ps(&out[1].color.r, _mm_mul_ps(_mm_loadu_ps(&v[1].color.r), k));
  }
  template <bool kShifted>
  void PlaceAll(const UiDrawVertex* v, size_t count, __m128 shift, UiDrawVertex* out) {
    const UiDrawVertex* end = v + (count & ~size_t{1});
    for (; v != end; v += 2, out += 2) PlacePair<kShifted>(v, shift, out);
    if (count & 1) Place<kShifted>(*v, shift, *out);
  }
};
// The four-float loads and stores rely on this layout: position and uv fill the first 16 bytes,
// the colour the next 16.
static_assert(sizeof(UiDrawVertex) == 32 && offsetof(UiDrawVertex, uv) == 8 && offsetof(UiDrawVertex, color) == 16);
static_assert(sizeof(Color) == 16);
#endif
}  // namespace

void UiDrawList::TransformInto(const UiDrawVertex* local, size_t count, const Vector2* shifts, size_t shiftCount,
                               const Color& multiplier, UiDrawVertex* out, float b[4]) const {
  // Only the x and y parts of the matrix are used; depth is ignored. The bounds are left
  // unclipped, which lets a cache reuse them under another clip.
  const float m00 = matrix_[0][0], m01 = matrix_[0][1], m10 = matrix_[1][0], m11 = matrix_[1][1];
  const float tx = matrix_[3][0], ty = matrix_[3][1];
#if defined(__SSE2__)
  Placer p{_mm_setr_ps(m00, m01, m00, m01), _mm_setr_ps(m10, m11, m10, m11), _mm_setr_ps(tx, ty, tx, ty),
           _mm_loadu_ps(&multiplier.r)};
  if (shifts) {
    for (size_t s = 0; s < shiftCount; ++s, out += count)
      p.PlaceAll<true>(local, count, _mm_setr_ps(shifts[s].x, shifts[s].y, 0.0f, 0.0f), out);
  } else {
    p.PlaceAll<false>(local, count, _mm_setzero_ps(), out);
  }
  alignas(16) float bounds[4];
  _mm_store_ps(bounds, p.bounds);
  b[0] = bounds[0];
  b[1] = bounds[1];
  b[2] = -bounds[2];
  b[3] = -bounds[3];
#else
  const size_t copies = shifts ? shiftCount : 1;
  const Color k = multiplier;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t s = 0; s < copies; ++s) {
    const Vector2 shift = shifts ? shifts[s] : Vector2(0.0f);
    for (size_t i = 0; i < count; ++i) {
      const UiDrawVertex& v = local[i];
      Vector2 q = v.position;
      // Skipped rather than adding zero: -0.0 + 0.0 is +0.0, so the addition could change bits.
      if (shifts) q += shift;
      const float x = m00 * q.x + m10 * q.y + tx, y = m01 * q.x + m11 * q.y + ty;
      out->position = {x, y};
      out->uv = v.uv;
      out->color = {v.color.r * k.r, v.color.g * k.g, v.color.b * k.b, v.color.a * k.a};
      ++out;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  b[0] = x0;
  b[1] = y0;
  b[2] = x1;
  b[3] = y1;
#endif
}

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count, const Color& multiplier) {
  // An empty draw would commit inverted bounds (1e30 to -1e30) and could append a command without
  // vertices.
  if (count == 0) return;
  float b[4];
  TransformInto(local, count, nullptr, 1, multiplier, Reserve(count), b);
  Commit(count, b[0], b[1], b[2], b[3]);
}

void UiDrawList::AddTriangles(const UiDrawVertex* local, size_t count, const Color& multiplier,
                              UiVertexCache& cache, uint64_t version) {
  AddCached(local, count, nullptr, 1, multiplier, cache, version);
}

void UiDrawList::AddShiftedTriangles(const UiDrawVertex* local, size_t count, const Vector2* shifts,
                                     size_t shiftCount, const Color& multiplier, UiVertexCache& cache,
                                     uint64_t version) {
  AddCached(local, count, shifts, shiftCount, multiplier, cache, version);
}

// Runs in three steps for a graphic that stands still: the first call transforms and records the
// inputs, the second finds them equal and keeps the result, the third copies it. A changed input
// goes back to the first step. Clip and texture are not part of the key, because Commit applies
// them afresh to each draw.
void UiDrawList::AddCached(const UiDrawVertex* local, size_t count, const Vector2* shifts, size_t shiftCount,
                           const Color& multiplier, UiVertexCache& cache, uint64_t version) {
  const size_t total = count * (shifts ? shiftCount : 1);
  if (total == 0) return;
  UiDrawVertex* out = Reserve(total);
  const float m[6] = {matrix_[0][0], matrix_[0][1], matrix_[1][0], matrix_[1][1], matrix_[3][0], matrix_[3][1]};
  // Bitwise: equal inputs give equal outputs, and a NaN never matches by value.
  const bool same = cache.epoch == CacheEpoch() && cache.version == version &&
                    std::memcmp(cache.matrix, m, sizeof m) == 0 &&
                    std::memcmp(&cache.multiplier, &multiplier, sizeof multiplier) == 0;
  if (same && cache.screen.size() == total) {
    CopyUiVertices(out, cache.screen.data(), total);
    Commit(total, cache.x0, cache.y0, cache.x1, cache.y1);
    return;
  }
  float b[4];
  TransformInto(local, count, shifts, shiftCount, multiplier, out, b);
  if (same) {
    // The same inputs a second time running: worth keeping (a graphic that changes every frame never is).
    cache.screen.resize(total);
    CopyUiVertices(cache.screen.data(), out, total);
    cache.x0 = b[0];
    cache.y0 = b[1];
    cache.x1 = b[2];
    cache.y1 = b[3];
  } else {
    cache.screen.clear();
    cache.version = version;
    cache.epoch = CacheEpoch();
    std::memcpy(cache.matrix, m, sizeof m);
    cache.multiplier = multiplier;
  }
  Commit(total, b[0], b[1], b[2], b[3]);
}

void UiDrawList::Commit(size_t count, float x0, float y0, float x1, float y1) {
  const size_t first = size_;
  if (clipped_) {
    x0 = std::max(x0, clip_.xMin());
    y0 = std::max(y0, clip_.yMin());
    // The outer max keeps a draw outside the clip from inverting: with a clip of 0-100, a draw at
    // 150-170 becomes 150-150. Its vertices are still filed.
    x1 = std::max(x0, std::min(x1, clip_.xMax()));
    y1 = std::max(y0, std::min(y1, clip_.yMax()));
  }
  // Must run before size_ moves, since a new command takes size_ as its first vertex, and before
  // the references below are taken, since it may reallocate both vectors.
  const size_t index = Target(x0, y0, x1, y1);
  UiDrawCommand& c = commands_[index];
  Extent& e = extents_[index];
  e.x0 = std::min(e.x0, x0);
  e.y0 = std::min(e.y0, y0);
  e.x1 = std::max(e.x1, x1);
  e.y1 = std::max(e.y1, y1);
  c.vertexCount += static_cast<uint32_t>(count);
  size_ = first + count;
  settled_ = gathered_ = false;
  // Consecutive draws of one command extend its last span.
  if (e.lastSpan >= 0) {
    Span& last = spans_[static_cast<size_t>(e.lastSpan)];
    // Span {0, 6} followed by a draw at 6 grows to {0, 12}; had another command taken 6-11, this
    // draw would start a new span at 12.
    if (last.first + last.count == first) {
      last.count += static_cast<uint32_t>(count);
      return;
    }
  }
  const auto span = static_cast<int32_t>(spans_.size());
  spans_.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(count), -1});
  if (e.lastSpan >= 0)
    spans_[static_cast<size_t>(e.lastSpan)].next = span;
  else
    e.firstSpan = span;
  e.lastSpan = span;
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
  // A blank extent keeps the indices in step with commands_. Its chain is empty, so ForEachRun
  // passes over it, and Target stops at the mesh before reading its bounds.
  extents_.emplace_back();
}

void UiDrawList::Settle() const {
  if (settled_) return;
  settled_ = true;
  // Without a reorder the offsets set by Target are right already. With one they shift: if a draw
  // of 6 joins command 0, itself 6 long, after command 1 was added, command 1 moves from 6 to 12.
  if (!reordered_) return;
  uint32_t at = 0;
  for (UiDrawCommand& c : commands_) {
    c.firstVertex = at;
    at += c.vertexCount;
  }
}

void UiDrawList::Gather() const {
  Settle();
  if (gathered_) return;
  gathered_ = true;
  if (!reordered_) return;
  // Gather each command's spans into one contiguous range, in command order.
  if (ordered_.size() < size_) ordered_.resize(std::max(size_, ordered_.size() * 2));
  UiDrawVertex* at = ordered_.data();
  // ForEachRun walks extents_ in command order, so the copy lands at the offsets Settle assigned.
  ForEachRun([&at](const UiDrawVertex* v, size_t n) {
    CopyUiVertices(at, v, n);
    at += n;
  });
}

std::span<const UiDrawVertex> UiDrawList::vertices() const {
  Gather();
  return {reordered_ ? ordered_.data() : vertices_.data(), size_};
}

const std::vector<UiDrawCommand>& UiDrawList::commands() const {
  Settle();
  return commands_;
}

}  // namespace engine
