// The board's pictures come from a few sheets built with the game: every picture keeps its path, its size and
// its pixels (the same as its own PNG or its SVG drawn at load), and the pictures of a sheet share one texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

class BoardSheets : public testing_support::EngineTest {};

// The picture each sheet sprite must match: the generator's own PNG, or the SVG of the assets drawn at load (the
// board HUD's pictures and the task icons).
std::vector<std::pair<std::string, std::shared_ptr<Texture>>> Originals() {
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> out;
  const std::filesystem::path generated = SLOPEMERGE_GENERATED_ASSETS_DIR;
  for (int level = 1; level <= 50; ++level) {
    const std::string path = "Skin/ball_" + std::to_string(level);
    out.emplace_back(path, Texture::LoadPng((generated / (path + ".png")).string()));
  }
  for (const char* name : {"pad", "badge", "shadow", "bin", "box_small", "box_big"})
    out.emplace_back(std::string("Board/") + name, Texture::LoadPng((generated / "Board" / name).string() + ".png"));
  for (const std::string folder : {"ui/board", "Tasks"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SLOPEMERGE_ASSETS_DIR) / folder))
      if (entry.path().extension() == ".svg")
        out.emplace_back(folder + "/" + entry.path().stem().string(), Texture::LoadSvg(entry.path().string()));
  return out;
}

TEST_F(BoardSheets, EveryPictureIsItsOwnPixelsOnASharedSheet) {
  std::set<const Texture*> sheets;
  for (const auto& [path, original] : Originals()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(original);
    auto sprite = Resources::Load<Sprite>(path);
    ASSERT_TRUE(sprite);
    const Texture& sheet = *sprite->texture;
    EXPECT_EQ(sheet.name.rfind("Sheets/", 0), 0u) << sheet.name;
    sheets.insert(&sheet);
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    ASSERT_EQ(sprite->rect.width, original->width());
    ASSERT_EQ(sprite->rect.height, original->height());
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    int wrong = 0;
    for (int y = 0; y < original->height(); ++y)
      for (int x = 0; x < original->width(); ++x)
        wrong += !(sheet.GetPixel(x0 + x, y0 + y) == original->GetPixel(x, y));
    EXPECT_EQ(wrong, 0);
    // Around the rectangle the sheet repeats the picture's edge, so filtering at the edge reads the picture alone.
    const int w = original->width(), h = original->height();
    for (int x = 0; x < w; x += 7) {
      EXPECT_EQ(sheet.GetPixel(x0 + x, y0 - 1), original->GetPixel(x, 0));
      EXPECT_EQ(sheet.GetPixel(x0 + x, y0 + h), original->GetPixel(x, h - 1));
    }
    for (int y = 0; y < h; y += 7) {
      EXPECT_EQ(sheet.GetPixel(x0 - 1, y0 + y), original->GetPixel(0, y));
      EXPECT_EQ(sheet.GetPixel(x0 + w, y0 + y), original->GetPixel(w - 1, y));
    }
  }
  // Eight sheets: the board's, the wheel's, the day cards' and five of ten ball levels each.
  EXPECT_EQ(sheets.size(), 8u);
  // A texture loaded by a picture's path (materials, meshes) is the picture alone.
  auto pad = Resources::Load<Texture>("Board/pad");
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->width(), Resources::Load<Sprite>("Board/pad")->rect.width);
}

}  // namespace
