#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point of the unit square to the rect and to the sprite's uv rectangle.
UiDrawVertex Map(const Rect& rect, const Rect& uv, Vector2 n, const Color& color) {
  return {{rect.x + n.x * rect.width, rect.y + n.y * rect.height}, {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, color};
}

void Quad(std::vector<UiDrawVertex>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& c) {
  const size_t n = out.size();
  out.resize(n + 6);
  UiDrawVertex* v = out.data() + n;
  v[0] = {{p0.x, p0.y}, {uv0.x, uv0.y}, c};
  v[1] = {{p1.x, p0.y}, {uv1.x, uv0.y}, c};
  v[2] = {{p1.x, p1.y}, {uv1.x, uv1.y}, c};
  v[3] = v[0];
  v[4] = v[2];
  v[5] = {{p0.x, p1.y}, {uv0.x, uv1.y}, c};
}

void NormalQuad(std::vector<UiDrawVertex>& out, const Rect& rect, const Rect& uv, Vector2 n0, Vector2 n1, const Color& c) {
  const UiDrawVertex a = Map(rect, uv, n0, c), b = Map(rect, uv, n1, c);
  Quad(out, a.position, b.position, a.uv, b.uv, c);
}

// Where a ray from `c` (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

void Radial(std::vector<UiDrawVertex>& out, const Rect& rect, const Rect& uv, const Color& color, Vector2 centre,
            float startDegrees, float sweepDegrees, float amount) {
  const float sweep = sweepDegrees * amount * kPi / 180.0f;
  const float start = startDegrees * kPi / 180.0f;
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  struct Point {
    float along;
    Vector2 p;
  };
  Point points[8];
  int n = 0;
  points[n++] = {0.0f, Exit(centre, start)};
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Point inner[4];
  int m = 0;
  for (const Vector2& k : corners) {
    const Vector2 d = k - centre;
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
    float along = (std::atan2(d.y, d.x) - start) * dir;
    along = std::fmod(along, 2 * kPi);
    if (along < 0) along += 2 * kPi;
    if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) inner[m++] = {along, k};
  }
  for (int i = 1; i < m; ++i)
    for (int j = i; j > 0 && inner[j].along < inner[j - 1].along; --j) std::swap(inner[j], inner[j - 1]);
  for (int i = 0; i < m; ++i) points[n++] = inner[i];
  points[n++] = {std::fabs(sweep), Exit(centre, start + sweep)};
  const UiDrawVertex c = Map(rect, uv, centre, color);
  for (int i = 0; i + 1 < n; ++i) {
    out.push_back(c);
    out.push_back(Map(rect, uv, points[i].p, color));
    out.push_back(Map(rect, uv, points[i + 1].p, color));
  }
}

}  // namespace

Rect ImageGeometry::PreserveAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = spriteSize.x / spriteSize.y, rectRatio = rect.width / rect.height;
  Rect r = rect;
  if (rectRatio > spriteRatio) {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  } else {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  }
  return r;
}

void ImageGeometry::Simple(const Rect& rect, const SpriteFrame& frame, const Color& color, std::vector<UiDrawVertex>& out) {
  NormalQuad(out, rect, frame.uv, {0, 0}, {1, 1}, color);
}

void ImageGeometry::Sliced(const Rect& rect, const SpriteFrame& frame, const Color& color, float borderScale,
                           bool fillCenter, std::vector<UiDrawVertex>& out) {
  if (frame.border == Vector4(0) || frame.size.x <= 0 || frame.size.y <= 0) {
    if (fillCenter) Simple(rect, frame, color, out);
    return;
  }
  Vector4 b = frame.border * borderScale;  // left, bottom, right, top in canvas units
  // A rect smaller than its borders shrinks them in proportion.
  if (b.x + b.z > rect.width && b.x + b.z > 0) {
    const float k = rect.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > rect.height && b.y + b.w > 0) {
    const float k = rect.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
  const float ux = frame.uv.width / frame.size.x, uy = frame.uv.height / frame.size.y;
  const float us[4] = {frame.uv.xMin(), frame.uv.xMin() + frame.border.x * ux, frame.uv.xMax() - frame.border.z * ux,
                       frame.uv.xMax()};
  const float vs[4] = {frame.uv.yMin(), frame.uv.yMin() + frame.border.y * uy, frame.uv.yMax() - frame.border.w * uy,
                       frame.uv.yMax()};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      Quad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
}

void ImageGeometry::Filled(const Rect& rect, const SpriteFrame& frame, const Color& color, FillMethod method,
                           int origin, bool clockwise, float amount, std::vector<UiDrawVertex>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const Rect& uv = frame.uv;
  switch (method) {
    case FillMethod::HORIZONTAL:
      if (origin == 1) NormalQuad(out, rect, uv, {1 - amount, 0}, {1, 1}, color);
      else NormalQuad(out, rect, uv, {0, 0}, {amount, 1}, color);
      return;
    case FillMethod::VERTICAL:
      if (origin == 1) NormalQuad(out, rect, uv, {0, 1 - amount}, {1, 1}, color);
      else NormalQuad(out, rect, uv, {0, 0}, {1, amount}, color);
      return;
    case FillMethod::RADIAL90: {
      static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float inward[4] = {45, -45, -135, 135};
      const int o = std::clamp(origin, 0, 3);
      Radial(out, rect, uv, color, centres[o], clockwise ? inward[o] + 45 : inward[o] - 45, clockwise ? -90.0f : 90.0f,
             amount);
      return;
    }
    case FillMethod::RADIAL180: {
      static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float inward[4] = {90, 0, -90, 180};
      const int o = std::clamp(origin, 0, 3);
      Radial(out, rect, uv, color, centres[o], clockwise ? inward[o] + 90 : inward[o] - 90,
             clockwise ? -180.0f : 180.0f, amount);
      return;
    }
    case FillMethod::RADIAL360: {
      static const float starts[4] = {-90, 0, 90, 180};
      const int o = std::clamp(origin, 0, 3);
      Radial(out, rect, uv, color, {0.5f, 0.5f}, starts[o], clockwise ? -360.0f : 360.0f, amount);
      return;
    }
  }
}

}  // namespace engine
