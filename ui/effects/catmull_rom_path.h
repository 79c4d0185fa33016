// CatmullRomPath: samples a uniform Catmull-Rom spline through a few control points, for the icon flights.
#pragma once

#include <span>
#include <vector>

#include "engine/core/types.h"

namespace Quarno::Application::Effects {

// Stateless spline helpers.
class CatmullRomPath {
 public:
  // segmentNum x n points along the spline through the n control points: the first just past the start, the
  // last the end point itself. Fewer than two points give them back as they are.
  static std::vector<engine::Vector3> Sample(std::span<const engine::Vector3> points, int segmentNum);
  // The n + 2 points the spline needs: each end mirrored through its neighbour, or, when the first and the last
  // point are equal, the loop closed through the points next to them.
  static std::vector<engine::Vector3> PadControlPoints(std::span<const engine::Vector3> points);
  // The point at t in [0, 1] of the padded points P.
  static engine::Vector3 Interpolate(std::span<const engine::Vector3> P, float t);
};

}  // namespace Quarno::Application::Effects
