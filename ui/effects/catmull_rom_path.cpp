/*
 * Turns a few control points into a dense list of points on a smooth curve through them. Sample
 * pads the n points to n + 2, so that each span between two real points has a neighbour on both
 * sides, then steps t evenly up to 1 through Interpolate. No state is kept between calls.
 */
#include "ui/effects/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

namespace Quarno::Application::Effects {

std::vector<engine::Vector3> CatmullRomPath::PadControlPoints(std::span<const engine::Vector3> points) {
  const size_t n = points.size();
  std::vector<engine::Vector3> p;
  p.reserve(n + 2);
  if (n == 0) return std::vector<engine::Vector3>(2, engine::Vector3(0));
  // Three copies leave Interpolate no section, so it returns the middle one, the point itself.
  if (n == 1) return std::vector<engine::Vector3>(3, points[0]);
  // Each end mirrored through its neighbour, or the loop closed when the path ends where it starts.
  const bool closed = points.front() == points.back();
  p.push_back(closed ? points[n - 2] : points[0] + (points[0] - points[1]));
  p.insert(p.end(), points.begin(), points.end());
  p.push_back(closed ? points[1] : points[n - 1] + (points[n - 1] - points[n - 2]));
  return p;
}

engine::Vector3 CatmullRomPath::Interpolate(std::span<const engine::Vector3> P, float t) {
  const int sections = static_cast<int>(P.size()) - 3;
  if (sections < 1) return P.empty() ? engine::Vector3(0) : P[P.size() / 2];
  // At t = 1 the floor is one past the last section; the clamp keeps k there with u = 1, which
  // yields c, the end point. With 5 padded points, t = 0.75 gives 1.5: k = 1, u = 0.5.
  const int k = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(sections))), 0, sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(k);
  const engine::Vector3 a = P[k], b = P[k + 1], c = P[k + 2], d = P[k + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                 (-a + c) * u + 2.0f * b);
}

std::vector<engine::Vector3> CatmullRomPath::Sample(std::span<const engine::Vector3> points, int segmentNum) {
  if (points.size() < 2 || segmentNum < 1) return {points.begin(), points.end()};
  const std::vector<engine::Vector3> padded = PadControlPoints(points);
  const int total = segmentNum * static_cast<int>(points.size());
  std::vector<engine::Vector3> out;
  out.reserve(static_cast<size_t>(total));
  for (int i = 1; i <= total; ++i)
    out.push_back(Interpolate(padded, static_cast<float>(i) / static_cast<float>(total)));
  return out;
}

}  // namespace Quarno::Application::Effects
