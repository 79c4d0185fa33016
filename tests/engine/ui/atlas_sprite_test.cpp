// Sprites that are rectangles of one shared atlas texture: settings, refusal of broken settings, and batching.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

using AtlasSprite = UiTest;

TEST_F(AtlasSprite, SpritesOfOneAtlasShareItsTextureAndKeepTheirSettings) {
  auto red = Resources::Load<Sprite>("render/atlas/red");
  auto blue = Resources::Load<Sprite>("render/atlas/blue");
  ASSERT_TRUE(red && blue);
  ASSERT_EQ(red->texture, blue->texture);
  EXPECT_EQ(red->texture, Resources::Load<Texture>("render/atlas/sheet"));
  EXPECT_EQ(red->texture->width(), 64);
  EXPECT_EQ(red->rect, Rect(0, 0, 32, 32));
  EXPECT_EQ(blue->rect, Rect(32, 0, 32, 32));
  EXPECT_EQ(red->border, Vector4(8, 8, 8, 8));
  EXPECT_EQ(red->pivot, Vector2(0.25f, 0.75f));
  EXPECT_FLOAT_EQ(red->pixelsPerUnit, 200.0f);
  EXPECT_EQ(red->bounds(), Vector2(0.16f, 0.16f));
  EXPECT_EQ(blue->uv(), Vector4(0.5f, 0, 1, 1));
  // The rectangle's pixels are the sprite's: the left half is red, the right half blue.
  EXPECT_GT(red->texture->GetPixel(4, 4).r, 0.9f);
  EXPECT_GT(red->texture->GetPixel(40, 4).b, 0.9f);
}

TEST_F(AtlasSprite, TheTextureOfAnAtlasSpriteIsItsPictureAlone) {
  // Meshes and materials map the whole texture: they get a copy of the sprite's rectangle, not the sheet.
  auto blue = Resources::Load<Texture>("render/atlas/blue");
  ASSERT_TRUE(blue);
  EXPECT_NE(blue, Resources::Load<Sprite>("render/atlas/blue")->texture);
  EXPECT_EQ(blue->width(), 32);
  EXPECT_EQ(blue->height(), 32);
  EXPECT_GT(blue->GetPixel(0, 0).b, 0.9f);
  EXPECT_GT(blue->GetPixel(31, 31).b, 0.9f);
  EXPECT_LT(blue->GetPixel(0, 0).r, 0.1f);
}

TEST_F(AtlasSprite, BrokenAtlasSettingsGiveNoSprite) {
  for (const char* name : {"outside", "norect", "missing", "scaled"})
    EXPECT_EQ(Resources::Load<Sprite>(std::string("render/atlas/") + name), nullptr) << name;
}

TEST_F(AtlasSprite, ImagesOfTwoAtlasSpritesBatchIntoOneDraw) {
  GameObject* canvas = MakeCanvas();
  auto* a = MakeRect("A", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {100, 100})->AddComponent<Image>();
  auto* b = MakeRect("B", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100})->AddComponent<Image>();
  a->SetSprite(Resources::Load<Sprite>("render/atlas/red"));
  a->type = Image::Type::SLICED;
  b->SetSprite(Resources::Load<Sprite>("render/atlas/blue"));
  Step(1);
  const auto& commands = UiDrawList::Get().commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].texture, a->sprite->texture);
  EXPECT_EQ(commands[0].vertexCount, 9u * 6u + 6u);
  // The sliced image's corners stay inside its own rectangle of the sheet.
  const auto& v = UiDrawList::Get().vertices();
  for (size_t i = 0; i < 54; ++i) EXPECT_LE(v[i].uv.x, 0.5f) << i;
  for (size_t i = 54; i < 60; ++i) EXPECT_GE(v[i].uv.x, 0.5f) << i;
}

}  // namespace
}  // namespace ui_test
