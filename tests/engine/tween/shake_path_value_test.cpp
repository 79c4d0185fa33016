// Shakes and paths.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"

namespace {

using engine::Ease;
using engine::ShakeOptions;
using engine::Tween;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 64;

// Positions a shake of `p` writes, one per frame until it ends.
std::vector<glm::vec3> ShakeTrack(TweenManager& m, ShakeOptions options, glm::vec3 p = glm::vec3(2, 3, 0)) {
  const Tween t = m.Shake([&] { return p; }, [&](glm::vec3 v) { p = v; }, 1.0f, std::move(options));
  std::vector<glm::vec3> track;
  while (t.IsActive() && track.size() < 1000) {
    m.Update(kFrame, kFrame);
    track.push_back(p);
  }
  return track;
}

TEST(Shake, FadesOutAndEndsOnItsStart) {
  TweenManager m;
  m.SetRandomSeed(7);
  const glm::vec3 start(2, 3, 0);
  const std::vector<glm::vec3> track = ShakeTrack(m, {.strength = glm::vec3(1, 1, 0), .vibrato = 12});
  ASSERT_EQ(track.size(), 64u);
  EXPECT_EQ(track.back(), start);
  float early = 0, late = 0;
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float d = glm::length(track[i] - start);
    EXPECT_LE(d, std::sqrt(2.0f) + 1e-5f);
    EXPECT_EQ(track[i].z, 0.0f);  // no z strength: stays in the plane
    if (i < 16) early = std::max(early, d);
    if (i >= 48) late = std::max(late, d);
  }
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, early * 0.5f);
}

TEST(Shake, IsDeterministicForASeedOrASource) {
  TweenManager a, b, c;
  a.SetRandomSeed(11);
  b.SetRandomSeed(11);
  c.SetRandomSeed(12);
  EXPECT_EQ(ShakeTrack(a, {}), ShakeTrack(b, {}));
  EXPECT_NE(ShakeTrack(a, {}), ShakeTrack(c, {}));
  float n = 0;
  auto source = [&n] { return n = std::fmod(n + 0.37f, 1.0f); };
  const auto first = ShakeTrack(a, {.random = source});
  n = 0;
  EXPECT_EQ(ShakeTrack(c, {.random = source}), first);
}

TEST(Shake, WithoutFadeStillReturnsToItsStart) {
  TweenManager m;
  const glm::vec3 start(-1, 0, 4);
  const auto track = ShakeTrack(m, {.strength = glm::vec3(0.5f), .fadeOut = false}, start);
  EXPECT_EQ(track.back(), start);
  EXPECT_TRUE(std::any_of(track.begin(), track.end(), [&](glm::vec3 p) { return p.z != start.z; }));
}

TEST(Path, PassesThroughEveryPointAtConstantSpeed) {
  TweenManager m;
  const std::vector<glm::vec3> points = {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {-2, 1, 1}};
  glm::vec3 p(0, 0, 0);
  std::vector<glm::vec3> looks;
  const Tween t = m.Path([&] { return p; }, [&](glm::vec3 v) { p = v; }, points, 2.0f,
                         {.resolution = 20, .look = [&](glm::vec3 d) { looks.push_back(d); }})
                      .SetEase(Ease::Linear);
  std::vector<glm::vec3> track = {p};
  while (t.IsActive()) {
    m.Update(1.0f / 1024, 1.0f / 1024);
    track.push_back(p);
  }
  for (const glm::vec3& q : points) {
    float nearest = 1e9f;
    for (const glm::vec3& s : track) nearest = std::min(nearest, glm::length(s - q));
    EXPECT_LT(nearest, 2e-3f) << q.x << "," << q.y << "," << q.z;
  }
  EXPECT_EQ(track.back(), points.back());
  // Steps of equal time cover equal distances (within the sampling of the length table).
  std::vector<float> steps;
  for (std::size_t i = 1; i < track.size(); ++i) steps.push_back(glm::length(track[i] - track[i - 1]));
  const auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
  EXPECT_LT(*hi / *lo, 1.1f);
  // The look direction is the unit direction of travel.
  ASSERT_EQ(looks.size(), track.size() - 1);
  for (std::size_t i = 1; i + 1 < track.size(); i += 97) {
    EXPECT_NEAR(glm::length(looks[i]), 1.0f, 1e-4);
    EXPECT_GT(glm::dot(looks[i], glm::normalize(track[i + 1] - track[i])), 0.99f);
  }
}

}  // namespace
