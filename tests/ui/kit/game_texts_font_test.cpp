// Every text of every shipped language draws with the game's fonts: no missing glyph, and every letter from
// a bold Noto face, so no language falls through to an older face of another look.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/localization.h"
#include "engine/assets/resources.h"
#include "engine/time/system_language.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "tests/support/engine_fixture.h"

namespace kit_test {
namespace {

using namespace engine;

class GameTextsFontTest : public testing_support::EngineTest {};

TEST_F(GameTextsFontTest, EveryTranslatedTextHasItsGlyphsInTheBoldFamily) {
  struct Language {
    const char* file;
    const char* locale;  // for the regional CJK forms
  };
  const Language languages[] = {
      {"English", "en"}, {"German", "de"},     {"French", "fr"},    {"Spanish", "es"},   {"Portuguese", "pt"},
      {"Russian", "ru"}, {"Ukrainian", "uk"},  {"Romanian", "ro"},  {"Turkish", "tr"},   {"Arab", "ar"},
      {"Japanese", "ja"}, {"Korean", "ko"},    {"Chinese", "zh_CN"}, {"ChineseZh", "zh_TW"},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.file);
    SystemLanguage::Set(language.locale);
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    ASSERT_GE(font->faceCount(), 3);
    Quarno::Localization table;
    ASSERT_TRUE(table.Load(language.file)) << table.lastError;
    ASSERT_FALSE(table.texts.empty());
    for (const auto& [key, text] : table.texts) {
      TextLayout layout;
      layout.Shape(text, font);
      EXPECT_EQ(layout.missingGlyphs(), 0) << text;
      for (char32_t c : layout.characters()) {
        bool mark = false;
        const uint32_t script = Font::Classify(c, mark);
        if (script == Font::kScriptCommon || script == Font::kScriptInherited || mark) continue;
        const std::string file = std::filesystem::path(font->FaceFile(font->FaceFor(c))).filename().string();
        EXPECT_TRUE(file.rfind("NotoSans", 0) == 0 && file.find("-Bold.") != std::string::npos)
            << text << " U+" << std::hex << static_cast<uint32_t>(c) << " from " << file
            << " (scripts/setup installs fonts-noto-core and fonts-noto-cjk)";
      }
    }
  }
  SystemLanguage::Set("en");
}

}  // namespace
}  // namespace kit_test
