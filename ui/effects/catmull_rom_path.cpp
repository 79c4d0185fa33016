#include "ui/effects/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

namespace Quarno::Application::Effects {

std::vector<engine::Vector3> CatmullRomPath::PadControlPoints(std::span<const engine::Vector3> points) {
  const size_t n = points.size();
  std::vector<engine::Vector3> p(n + 2);
  if (n == 0) return p;
  for (size_t i = 0; i < n; ++i) p[i + 1] = points[i];
  if (n == 1) {
    p[0] = p[2] = points[0];
    return p;
  }
  if (points.front() == points.back()) {
    p[0] = p[n - 1];
    p[n + 1] = p[2];
  } else {
    p[0] = p[1] + (p[1] - p[2]);
    p[n + 1] = p[n] + (p[n] - p[n - 1]);
  }
  return p;
}

engine::Vector3 CatmullRomPath::Interpolate(std::span<const engine::Vector3> P, float t) {
  const int sections = static_cast<int>(P.size()) - 3;
  if (sections < 1) return P.empty() ? engine::Vector3(0) : P[P.size() / 2];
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
