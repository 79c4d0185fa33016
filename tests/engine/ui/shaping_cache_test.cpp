// Shaping through the word cache gives exactly what HarfBuzz gives for the whole stretch, and a repeated word
// is not shaped again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <hb.h>

#include "engine/ui/font.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {
namespace {

using namespace engine;

struct HbFont {
  explicit HbFont(const char* file) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file);
    if (!blob) return;
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    upem = static_cast<float>(hb_face_get_upem(face));
    font = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  }
  ~HbFont() { hb_font_destroy(font); }
  hb_font_t* font = nullptr;
  float upem = 1000;
};

std::vector<ShapedGlyph> Direct(const HbFont& f, const std::u32string& text, int start, int count, bool rtl,
                                hb_script_t script) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), count);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, script);
  hb_shape(f.font, buffer, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<ShapedGlyph> out;
  for (unsigned i = 0; i < n; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance / f.upem, pos[i].x_offset / f.upem,
                   pos[i].y_offset / f.upem});
  hb_buffer_destroy(buffer);
  return out;
}

void ExpectSame(const std::vector<ShapedGlyph>& a, const std::vector<ShapedGlyph>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].glyph, b[i].glyph) << what << " glyph " << i;
    EXPECT_EQ(a[i].cluster, b[i].cluster) << what << " glyph " << i;
    EXPECT_FLOAT_EQ(a[i].advance, b[i].advance) << what << " glyph " << i;
    EXPECT_FLOAT_EQ(a[i].offsetX, b[i].offsetX) << what << " glyph " << i;
    EXPECT_FLOAT_EQ(a[i].offsetY, b[i].offsetY) << what << " glyph " << i;
  }
}

class ShapingCacheTest : public testing_support::EngineTest {};

TEST_F(ShapingCacheTest, CachedWordsShapeAsTheWholeStretchDoes) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_NE(font, nullptr);
  struct Case {
    const char* file;
    std::u32string text;
    int start, count;  // the stretch; the rest is context
    bool rtl;
    hb_script_t script;
  };
  const char* latin = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  const char* arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
  const std::vector<Case> cases = {
      {latin, U"Merge the balls, reach the finish line!  Twice  ", 0, 48, false, HB_SCRIPT_LATIN},
      {latin, U"Объединяй шары и доберись до финиша", 0, 35, false, HB_SCRIPT_CYRILLIC},
      // Words with digits, shaped alone until seen twice.
      {latin, U"Score 1,250 Lv12 x3 fin", 0, 23, false, HB_SCRIPT_LATIN},
      // Numbers, put together from their digits.
      {latin, U"3600 12345 1234567890 0 99999 2020", 0, 34, false, HB_SCRIPT_LATIN},
      {arabic, U"المستوى 12 ذهب", 0, 14, true, HB_SCRIPT_ARABIC},
      // Joined letters, marks and a lam-alef ligature, words repeated.
      {arabic, U"ادمج الكرات وصل إلى خط النهاية، ادمج الكرات مُبَارَك لا", 0, 55, true, HB_SCRIPT_ARABIC},
      // A stretch cut inside words at both ends (a face change) keeps its joining context.
      {arabic, U"xxمرحباyy", 2, 5, true, HB_SCRIPT_ARABIC},
      {arabic, U"abc النهاية بسرعة def", 4, 12, true, HB_SCRIPT_ARABIC},
  };
  for (const Case& c : cases) {
    HbFont reference(c.file);
    ASSERT_NE(reference.font, nullptr) << c.file;
    const int face = font->FaceFor(c.text[static_cast<size_t>(c.start)]);
    for (int pass = 0; pass < 2; ++pass) {  // the second pass comes from the cache
      std::vector<ShapedGlyph> cached;
      font->Shape(face, c.text.data(), static_cast<int>(c.text.size()), c.start, c.count, c.rtl,
                  static_cast<uint32_t>(c.script), cached);
      ExpectSame(cached, Direct(reference, c.text, c.start, c.count, c.rtl, c.script),
                 std::string(c.file) + " case " + std::to_string(&c - cases.data()) + " pass " + std::to_string(pass));
    }
  }
}

TEST_F(ShapingCacheTest, ARepeatedWordIsShapedOnce) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_NE(font, nullptr);
  const std::u32string text = U"قطعة نقدية قطعة نقدية قطعة";
  const int face = font->FaceFor(text[0]);
  std::vector<ShapedGlyph> out;
  font->Shape(face, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()), true,
              Font::kScriptArabic, out);
  const uint64_t shaped = Font::shapedWords(), cached = Font::cachedWords();
  out.clear();
  font->Shape(face, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()), true,
              Font::kScriptArabic, out);
  EXPECT_EQ(Font::shapedWords(), shaped);
  EXPECT_EQ(Font::cachedWords(), cached + 5);
}

// A word with a digit enters the cache on its second sighting: one seen once is shaped and not kept. A plain
// number is never shaped: it is put together from its digits.
TEST_F(ShapingCacheTest, WordsWithDigitsAreCachedOnTheirSecondSightingAndNumbersNeverShaped) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_NE(font, nullptr);
  std::vector<ShapedGlyph> out;
  const auto shape = [&](const std::u32string& text) {
    out.clear();
    font->Shape(font->FaceFor(U'G'), text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()),
                false, Font::kScriptCommon, out);
  };
  shape(U"Gold Lv100");  // "Gold " cached, "Lv100" seen once
  std::vector<std::vector<ShapedGlyph>> results;
  for (int sighting = 2; sighting <= 3; ++sighting) {
    const uint64_t shaped = Font::shapedWords(), cached = Font::cachedWords();
    shape(U"Gold Lv100");
    EXPECT_EQ(Font::shapedWords(), shaped + (sighting == 2 ? 1 : 0)) << sighting;
    EXPECT_EQ(Font::cachedWords(), cached + (sighting == 2 ? 1 : 2)) << sighting;
    results.push_back(out);
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (size_t i = 0; i < results[0].size(); ++i) {
    EXPECT_EQ(results[0][i].glyph, results[1][i].glyph) << i;
    EXPECT_EQ(results[0][i].cluster, results[1][i].cluster) << i;
  }
  EXPECT_EQ(results[1].back().cluster, 9u);
  const uint64_t shaped = Font::shapedWords();
  for (const char32_t* score : {U"Gold 1", U"Gold 27", U"Gold 31415", U"Gold 9000001"}) {
    shape(score);
    EXPECT_EQ(out.size(), std::u32string(score).size());  // a glyph a character, the space included
  }
  EXPECT_EQ(Font::shapedWords(), shaped);
}

}  // namespace
}  // namespace ui_test
