// The draw list places vertices on screen exactly as the plain formula does (shifted copies included) and
// files each draw under bounds that are exactly its vertices' extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/texture.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

// A turned, scaled and moved element: every matrix term takes part.
Matrix4 Turned() {
  Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(413.37f, 902.11f, 0));
  m = glm::rotate(m, 0.3f, Vector3(0, 0, 1));
  return glm::scale(m, Vector3(1.7f, 2.3f, 1));
}

// Local vertices; every v texture coordinate is -0, which a stray +0 added to it would turn into +0.
std::vector<UiDrawVertex> Local(size_t count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-60.0f, 60.0f), c(0.0f, 1.0f);
  std::vector<UiDrawVertex> v(count);
  for (UiDrawVertex& x : v) x = {{d(rng), d(rng)}, {c(rng), -0.0f}, {c(rng), c(rng), c(rng), c(rng)}};
  return v;
}

// The placement written out: the position moved by the shift, then (m00 x + m10 y) + tx.
std::vector<UiDrawVertex> Reference(const Matrix4& m, const std::vector<UiDrawVertex>& local,
                                    const std::vector<Vector2>& shifts, const Color& k) {
  std::vector<UiDrawVertex> out;
  for (const Vector2 s : shifts) {
    for (const UiDrawVertex& v : local) {
      Vector2 p = v.position;
      p += s;
      out.push_back({{m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]},
                     v.uv,
                     {v.color.r * k.r, v.color.g * k.g, v.color.b * k.b, v.color.a * k.a}});
    }
  }
  return out;
}

bool SameBytes(std::span<const UiDrawVertex> a, const std::vector<UiDrawVertex>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), b.size() * sizeof(UiDrawVertex)) == 0;
}

const std::vector<Vector2> kShifts = {{3, 0}, {2.1f, 2.1f}, {0, 3}, {-2.1f, 2.1f}, {-3, 0}, {0, -3}};
const Color kMultiplier(0.9f, 0.45f, 0.3f, 0.77f);

class DrawPlacementTest : public UiTest {};

TEST_F(DrawPlacementTest, PlacesEveryVertexAsTheFormulaDoesFreshKeptAndReused) {
  const Matrix4 m = Turned();
  for (size_t count : {size_t{1}, size_t{7}, size_t{12}}) {
    const std::vector<UiDrawVertex> local = Local(count);
    UiDrawList list;
    list.BeginElement(m, Color::White(), nullptr);
    list.AddTriangles(local.data(), count, kMultiplier);
    EXPECT_TRUE(SameBytes(list.vertices(), Reference(m, local, {Vector2(0)}, kMultiplier))) << count;

    const std::vector<UiDrawVertex> shifted = Reference(m, local, kShifts, kMultiplier);
    UiVertexCache cache;
    for (int frame = 0; frame < 3; ++frame) {
      list.Clear();
      list.BeginElement(m, Color::White(), nullptr);
      list.AddShiftedTriangles(local.data(), count, kShifts.data(), kShifts.size(), kMultiplier, cache, 1);
      EXPECT_TRUE(SameBytes(list.vertices(), shifted)) << count << " frame " << frame;
    }
  }
}

// A draw of another texture touching a side of the shifted draw lets it join the first texture's earlier
// command; one a single float step inside that side overlaps the shifted draw and keeps them apart.
TEST_F(DrawPlacementTest, BoundsAreExactlyTheVerticesExtent) {
  const Matrix4 m = Turned();
  const std::vector<UiDrawVertex> local = Local(7);
  const std::vector<UiDrawVertex> placed = Reference(m, local, kShifts, kMultiplier);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const UiDrawVertex& v : placed) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  const std::shared_ptr<Texture> sheet = Texture::Solid(4, 4, Color::White());
  struct Probe {
    const char* side;
    Vector2 min, max;
  };
  auto below = [](float v) { return std::nextafter(v, -1e30f); };
  auto above = [](float v) { return std::nextafter(v, 1e30f); };
  const Probe touching[] = {{"left", {x0 - 5, y0}, {x0, y1}},
                            {"bottom", {x0, y0 - 5}, {x1, y0}},
                            {"right", {x1, y0}, {x1 + 5, y1}},
                            {"top", {x0, y1}, {x1, y1 + 5}}};
  const Probe inside[] = {{"left", {x0 - 5, y0}, {above(x0), y1}},
                          {"bottom", {x0, y0 - 5}, {x1, above(y0)}},
                          {"right", {below(x1), y0}, {x1 + 5, y1}},
                          {"top", {x0, below(y1)}, {x1, y1 + 5}}};
  UiVertexCache cache;
  auto commandsWith = [&](const Probe& p) {
    UiDrawList list;
    list.BeginElement(Matrix4(1.0f), Color::White(), nullptr);
    list.SetTexture(sheet);
    list.AddQuad({-900, -900}, {-890, -890}, {0, 0}, {1, 1}, Color::White());
    list.BeginElement(m, Color::White(), nullptr);
    list.SetTexture(nullptr);
    list.AddShiftedTriangles(local.data(), local.size(), kShifts.data(), kShifts.size(), kMultiplier, cache, 1);
    list.BeginElement(Matrix4(1.0f), Color::White(), nullptr);
    list.SetTexture(sheet);
    list.AddQuad(p.min, p.max, {0, 0}, {1, 1}, Color::White());
    return list.commands().size();
  };
  // Twice over: after its first two draws the shifted draw comes from the cache with its kept bounds.
  for (int round = 0; round < 2; ++round) {
    for (const Probe& p : touching) EXPECT_EQ(commandsWith(p), 2u) << p.side << " touching";
    for (const Probe& p : inside) EXPECT_EQ(commandsWith(p), 3u) << p.side << " inside";
  }
}

}  // namespace
}  // namespace ui_test
