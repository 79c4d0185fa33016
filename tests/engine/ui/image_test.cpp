// Image geometry: nine-slice parts, fills by method and origin, aspect and native size.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image_geometry.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class ImageTest : public UiTest {};

float Area(const std::vector<UiDrawVertex>& v) {
  float a = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}
Vector2 Centroid(const std::vector<UiDrawVertex>& v) {
  Vector2 c(0), total(0);
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    const float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    total += (p + q + r) / 3.0f * a;
    area += a;
  }
  return area > 0 ? total / area : c;
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
  SpriteFrame f;
  f.size = {96, 96};
  f.border = {32, 16, 32, 16};
  std::vector<UiDrawVertex> v;
  ImageGeometry::Sliced({0, 0, 400, 200}, f, Color::White(), 1.0f, true, v);
  ASSERT_EQ(v.size(), 9u * 6u);
  // Corner part: 32 x 16 units mapping to the sprite's corner uvs.
  EXPECT_EQ(v[2].position, Vector2(32, 16));
  EXPECT_NEAR(v[2].uv.x, 32.0f / 96, 1e-5f);
  EXPECT_NEAR(v[2].uv.y, 16.0f / 96, 1e-5f);
  EXPECT_FLOAT_EQ(Area(v), 400 * 200);
  // Without the centre: eight parts. Twice the sprite's pixels per unit: half the border.
  v.clear();
  ImageGeometry::Sliced({0, 0, 400, 200}, f, Color::White(), 0.5f, false, v);
  ASSERT_EQ(v.size(), 8u * 6u);
  EXPECT_EQ(v[2].position, Vector2(16, 8));
  // A rect narrower than its borders shrinks them in proportion.
  v.clear();
  ImageGeometry::Sliced({0, 0, 32, 200}, f, Color::White(), 1.0f, true, v);
  EXPECT_EQ(v[2].position, Vector2(16, 16));
  EXPECT_FLOAT_EQ(Area(v), 32 * 200);
}

TEST_F(ImageTest, FillsCoverTheAmountFromTheirOrigin) {
  const SpriteFrame f;
  const Rect r{0, 0, 200, 100};
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;       // fraction of the rect
    Vector2 centroid; // in the unit square
  };
  using F = FillMethod;
  const Case cases[] = {
      {F::HORIZONTAL, 0, true, 0.25f, 0.25f, {0.125f, 0.5f}},
      {F::HORIZONTAL, 1, true, 0.25f, 0.25f, {0.875f, 0.5f}},
      {F::VERTICAL, 0, true, 0.5f, 0.5f, {0.5f, 0.25f}},
      {F::VERTICAL, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}},
      {F::RADIAL360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},   // from the bottom, clockwise: the left half
      {F::RADIAL360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}},
      {F::RADIAL360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},   // from the top, clockwise: the right half
      {F::RADIAL360, 1, true, 0.25f, 0.25f, {0.75f, 0.25f}},    // from the right, clockwise: bottom-right quarter
      {F::RADIAL360, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
      {F::RADIAL180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},   // from the bottom edge, clockwise from the left
      {F::RADIAL180, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}},   // from the left edge, clockwise from the top
      {F::RADIAL180, 0, false, 1.0f, 1.0f, {0.5f, 0.5f}},
      {F::RADIAL90, 0, true, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},  // from the bottom-left corner, clockwise from the top
      {F::RADIAL90, 0, false, 0.5f, 0.5f, {2 / 3.0f, 1 / 3.0f}},
      {F::RADIAL90, 2, true, 1.0f, 1.0f, {0.5f, 0.5f}},
      {F::RADIAL360, 0, true, 0.0f, 0.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<UiDrawVertex> v;
    ImageGeometry::Filled(r, f, Color::White(), c.method, c.origin, c.clockwise, c.amount, v);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise
                                    << " amount " << c.amount);
    EXPECT_NEAR(Area(v) / (r.width * r.height), c.area, 1e-4f);
    if (c.area > 0) {
      const Vector2 centroid = Centroid(v);
      EXPECT_NEAR(centroid.x / r.width, c.centroid.x, 1e-3f);
      EXPECT_NEAR(centroid.y / r.height, c.centroid.y, 1e-3f);
      // uvs follow positions (the whole texture here).
      for (const UiDrawVertex& p : v) EXPECT_NEAR(p.uv.x, p.position.x / r.width, 1e-4f);
    }
  }
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeRect("Icon", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* image = go->AddComponent<Image>();
  auto sprite = Sprite::Create(Texture::Solid(64, 32, Color::White()));
  image->SetSprite(sprite);
  UiLayout::Run();
  image->SetNativeSize();
  EXPECT_EQ(go->rectTransform()->sizeDelta, Vector2(64, 32));
  EXPECT_EQ(go->rectTransform()->anchorMax, go->rectTransform()->anchorMin);
  sprite->pixelsPerUnit = 200;
  image->SetNativeSize();
  EXPECT_EQ(go->rectTransform()->sizeDelta, Vector2(32, 16));

  // A 2:1 sprite in a 100 x 100 rect keeps its aspect, placed by the pivot.
  const Rect kept = ImageGeometry::PreserveAspect({0, 0, 100, 100}, {64, 32}, {0.5f, 0});
  EXPECT_EQ(kept, Rect(0, 0, 100, 50));
  EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 100, 100}, {32, 64}, {1, 0.5f}), Rect(50, 0, 50, 100));
}

}  // namespace
}  // namespace ui_test
