// The sprite kit the build draws: every listed sprite loads, slices leave a middle, icons have the look's
// size, and the palette table names every role the kit draws from.
#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "tests/support/engine_fixture.h"

namespace kit_test {
namespace {

using namespace engine;

class SpriteKitTest : public testing_support::EngineTest {};

TEST_F(SpriteKitTest, EveryKitSpriteLoadsWithSlicesThatFit) {
  auto kit = Resources::LoadJson("ui/kit");
  ASSERT_TRUE(kit && kit->is_object()) << "ui/kit.json is drawn by the ui_kit build target";
  int count = 0;
  for (const auto& [group, names] : kit->items()) {
    for (const auto& item : names) {
      const std::string name = item.get<std::string>();
      SCOPED_TRACE(name);
      std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(name);
      ASSERT_NE(sprite, nullptr);
      ++count;
      // Sizes in canvas units at the reference resolution.
      const Vector2 size = sprite->bounds() * 100.0f;
      const Vector4 b = sprite->border * (100.0f / sprite->pixelsPerUnit);
      EXPECT_LT(b.x + b.z, size.x);
      EXPECT_LT(b.y + b.w, size.y);
      if (group == "icons") {
        EXPECT_NEAR(size.x, size.y, 0.5f);
        EXPECT_GE(size.x, 96.0f);
        EXPECT_LE(size.x, 160.0f);
        EXPECT_GT(sprite->texture->width(), size.x);  // drawn finer than the reference, for pop-ups
      }
      if (name.rfind("ui/button-", 0) == 0 && name.find("round") == std::string::npos && name != "ui/button-close") {
        EXPECT_GE(size.y, 120.0f);  // buttons at least 120 tall
        EXPECT_GE(b.y, 10.0f);      // the darker base stays in the bottom slice
      }
    }
  }
  EXPECT_GT(count, 60);
  for (const char* required : {"ui/panel", "ui/dim", "ui/button-green", "ui/button-purple", "ui/button-close",
                               "ui/icon-coin", "ui/icon-diamond", "ui/icon-video", "ui/rays", "ui/glow"})
    EXPECT_NE(Resources::Load<Sprite>(required), nullptr) << required;
}

TEST_F(SpriteKitTest, ThePaletteNamesEveryRoleInHex) {
  auto palette = Resources::LoadJson("ui/palette");
  ASSERT_TRUE(palette && palette->is_object());
  // "#RRGGBB" in upper-case hex.
  const auto hex = [](const std::string& v) {
    return v.size() == 7 && v[0] == '#' &&
           std::all_of(v.begin() + 1, v.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
  };
  for (const char* role : {"primary", "video", "paid", "gold", "danger"}) {
    SCOPED_TRACE(role);
    ASSERT_TRUE(palette->contains(role));
    EXPECT_TRUE(hex((*palette)[role].value("face", "")));
    EXPECT_TRUE(hex((*palette)[role].value("rim", "")));
  }
  EXPECT_EQ((*palette)["panel"].value("radius", 0), 36);
  EXPECT_EQ((*palette)["text"].value("dark", ""), "#23344D");
  EXPECT_EQ((*palette)["themes"].size(), 5u);
}

}  // namespace
}  // namespace kit_test
