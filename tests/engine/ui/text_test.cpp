// Text: shaping in every language the game ships, right-to-left order, wrapping, alignment, best fit and
// the per-frame cost of an unchanged text.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/time/system_language.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class TextTest : public UiTest {
 protected:
  static TextLayout Lay(const std::string& text, TextSettings s) {
    TextLayout layout;
    layout.Shape(text, nullptr);
    layout.Arrange(s);
    return layout;
  }
  static TextSettings Box(float width, float height, float size = 40) {
    TextSettings s;
    s.fontSize = size;
    s.rect = {-width / 2, -height / 2, width, height};
    return s;
  }
};

TEST_F(TextTest, EveryLanguageSampleShapesWithoutMissingGlyphs) {
  const std::pair<const char*, const char*> samples[] = {
      {"English", "Merge the balls and reach the finish line!"},
      {"German", "Verbinde die Bälle und erreiche das Ziel – größer ist besser!"},
      {"French", "Fusionnez les balles et atteignez la ligne d’arrivée cet été !"},
      {"Spanish", "¡Combina las bolas y llega a la meta, señor!"},
      {"Portuguese", "Junte as bolas e alcance a linha de chegada, irmão!"},
      {"Italian", "Unisci le palline e raggiungi il traguardo più in fretta!"},
      {"Russian", "Объединяй шары и доберись до финиша!"},
      {"Ukrainian", "Об'єднуй кульки та дістанься фінішу! Ґанок, їжак."},
      {"Romanian", "Unește bilele și ajunge la linia de sosire în țară!"},
      {"Turkish", "Topları birleştir ve bitiş çizgisine ulaş: ğ, ı, İ, ş!"},
      {"Arabic", "ادمج الكرات وصل إلى خط النهاية! ١٢٣"},
      {"Japanese", "ボールを合体させてゴールを目指そう！"},
      {"Korean", "공을 합쳐서 결승선에 도달하세요!"},
      {"Chinese", "合并小球，冲向终点线！"},
      {"ChineseZh", "合併小球，衝向終點線！"},
      {"Indonesian", "Gabungkan bola dan capai garis akhir!"},
  };
  for (const auto& [language, text] : samples) {
    TextLayout layout;
    layout.Shape(text, nullptr);
    EXPECT_EQ(layout.missingGlyphs(), 0) << language;
    EXPECT_FALSE(layout.shapedGlyphs().empty()) << language;
    for (const ShapedGlyph& g : layout.shapedGlyphs()) {
      if (layout.characters()[g.cluster] == U' ') continue;
      EXPECT_NE(g.glyph, 0u) << language;
    }
  }
  // A character no face has is counted, not dropped.
  TextLayout missing;
  missing.Shape("a\xEE\x80\x80" "b", nullptr);  // U+E000, private use
  EXPECT_EQ(missing.missingGlyphs(), 1);
}

TEST_F(TextTest, ArabicRunsRightToLeftWithNumbersLeftToRight) {
  TextSettings s = Box(2000, 200);
  s.wrap = false;
  const TextLayout layout = Lay("كرة 123", s);
  ASSERT_TRUE(layout.hasRightToLeft());
  auto xOf = [&](uint32_t cluster) {
    for (const LaidGlyph& g : layout.glyphs())
      if (g.cluster == cluster) return g.position.x;
    ADD_FAILURE() << "no glyph for " << cluster;
    return 0.0f;
  };
  // Logical order: k, r, t(marbuta), space, 1, 2, 3. The word is rightmost, read right to left;
  // the number sits left of it and reads left to right.
  EXPECT_GT(xOf(0), xOf(1));
  EXPECT_GT(xOf(1), xOf(2));
  EXPECT_LT(xOf(4), xOf(5));
  EXPECT_LT(xOf(5), xOf(6));
  EXPECT_LT(xOf(6), xOf(2));
  // Joining: in the word, kaf takes its initial form, not the isolated one it has alone.
  auto glyphOf = [](const TextLayout& l, uint32_t cluster) {
    for (const ShapedGlyph& g : l.shapedGlyphs())
      if (g.cluster == cluster) return g.glyph;
    return 0u;
  };
  TextLayout alone;
  alone.Shape("ك", nullptr);
  EXPECT_NE(glyphOf(layout, 0), glyphOf(alone, 0));
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharactersWithinTheWidth) {
  struct Case {
    const char* text;
    float width;
  };
  const Case cases[] = {
      {"The quick brown fox jumps over the lazy dog again and again", 300},
      {"合并小球，冲向终点线！合并小球，冲向终点线！合并小球，冲向终点线！", 260},
      {"ادمج الكرات وصل إلى خط النهاية بسرعة كبيرة جدا", 260},
      {"Supercalifragilisticexpialidocious", 200},
  };
  for (const Case& c : cases) {
    TextSettings s = Box(c.width, 2000);
    const TextLayout layout = Lay(c.text, s);
    const std::u32string& chars = layout.characters();
    ASSERT_GT(layout.lines().size(), 1u) << c.text;
    uint32_t covered = 0;
    for (size_t i = 0; i < layout.lines().size(); ++i) {
      const TextLine& line = layout.lines()[i];
      EXPECT_LE(line.width, c.width + 0.01f) << c.text << " line " << i;
      EXPECT_NE(chars[line.start], U' ') << c.text << " line " << i;
      EXPECT_NE(chars[line.start], U'，');
      EXPECT_NE(chars[line.start], U'！');
      covered = line.end;
    }
    EXPECT_EQ(covered, chars.size()) << c.text;
  }
  // Latin lines end at word boundaries.
  const TextLayout latin = Lay(cases[0].text, Box(300, 2000));
  for (size_t i = 0; i + 1 < latin.lines().size(); ++i)
    EXPECT_EQ(latin.characters()[latin.lines()[i].end], U' ');
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
  const Font& font = *Font::Default();
  const float size = 40;
  const Rect r{-200, -100, 400, 200};
  for (int a = 0; a < 9; ++a) {
    TextSettings s = Box(400, 200, size);
    s.alignment = static_cast<TextAnchor>(a);
    const TextLayout layout = Lay("Hi", s);
    ASSERT_EQ(layout.lines().size(), 1u);
    const TextLine& line = layout.lines()[0];
    const float x0 = layout.glyphs()[0].position.x;
    const float expectedX[] = {r.xMin(), r.center().x - line.width / 2, r.xMax() - line.width};
    const float height = (font.ascender() - font.descender()) * size;
    const float expectedBaseline[] = {r.yMax() - font.ascender() * size,
                                      r.center().y + height / 2 - font.ascender() * size,
                                      r.yMin() - font.descender() * size};
    EXPECT_NEAR(x0, expectedX[a % 3], 0.01f) << a;
    EXPECT_NEAR(line.baseline, expectedBaseline[a / 3], 0.01f) << a;
  }
}

TEST_F(TextTest, TruncationOverflowAndBestFit) {
  const std::string five = "one\ntwo\nthree\nfour\nfive";
  const Font& font = *Font::Default();
  const float line = (font.ascender() - font.descender() + font.lineGap()) * 40;
  TextSettings s = Box(400, 2.5f * line, 40);  // two and a half lines of 40
  EXPECT_EQ(Lay(five, s).lines().size(), 2u);
  s.truncate = false;
  EXPECT_EQ(Lay(five, s).lines().size(), 5u);

  TextSettings fit = Box(400, 100, 40);
  fit.bestFit = true;
  fit.minSize = 10;
  fit.maxSize = 60;
  const TextLayout small = Lay("Hi", fit);
  EXPECT_EQ(small.fontSize(), 60);
  const TextLayout big = Lay("The quick brown fox jumps over the lazy dog again and again and again", fit);
  EXPECT_LT(big.fontSize(), 40);
  EXPECT_GT(big.fontSize(), 10);
  EXPECT_LE(big.size().y, 100.01f);
  EXPECT_EQ(big.totalLines(), static_cast<int>(big.lines().size()));
  for (const TextLine& l : big.lines()) EXPECT_LE(l.width, 400.01f);
}

TEST_F(TextTest, AnUnchangedTextIsNeitherShapedNorArrangedAgain) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
  auto* text = go->AddComponent<Text>();
  text->text = "Score 120";
  text->fontSize = 50;
  Step(3);
  EXPECT_EQ(text->shapeCount(), 1);
  EXPECT_EQ(text->arrangeCount(), 1);
  const auto& list = UiDrawList::Get();
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].texture, GlyphAtlas::Get().texture());
  EXPECT_EQ(list.vertices().size(), 8u * 6u);  // eight visible glyphs
  text->color = Color(1, 0, 0, 1);
  Step(2);
  EXPECT_EQ(text->shapeCount(), 1);
  EXPECT_EQ(text->arrangeCount(), 1);
  EXPECT_EQ(UiDrawList::Get().vertices()[0].color, Color(1, 0, 0, 1));
  go->rectTransform()->sizeDelta = {700, 200};
  Step(1);
  EXPECT_EQ(text->shapeCount(), 1);
  EXPECT_EQ(text->arrangeCount(), 2);
  text->text = "Score 121";
  Step(1);
  EXPECT_EQ(text->shapeCount(), 2);
  Input::SetScreen(540, 960, 320);  // a new canvas scale rasterises at a new pixel size
  Step(1);
  EXPECT_EQ(text->shapeCount(), 2);
  EXPECT_EQ(text->arrangeCount(), 4);
}

TEST_F(TextTest, FontsLoadFromAssetsOrSystemFilesWithFallbacks) {
  auto bold = Font::Load("fonts/DejaVuSans-Bold");
  ASSERT_NE(bold, nullptr);
  // The bold face, then Noto Sans Bold, Noto Sans Arabic Bold, Noto Sans CJK Bold, DejaVu Sans, WenQuanYi.
  EXPECT_EQ(bold->faceCount(), 6);
  EXPECT_EQ(bold->FaceFor(U'A'), 0);
  EXPECT_EQ(bold->FaceFor(U'ب'), 0);  // DejaVu has Arabic
  EXPECT_EQ(bold->FaceFor(U'球'), 3);
  EXPECT_EQ(bold->FaceFor(U'공'), 3);
  // The default font: one bold family across scripts.
  auto noto = Font::Default();
  ASSERT_NE(noto, nullptr);
  EXPECT_EQ(noto->faceCount(), 5);
  EXPECT_EQ(noto->FaceFor(U'Ж'), 0);
  EXPECT_EQ(noto->FaceFor(U'ب'), 1);
  EXPECT_EQ(noto->FaceFor(U'ボ'), 2);
  // Chinese players get the Simplified or Traditional forms, Japanese players the Japanese ones.
  auto glyphOf = [](const Font& f, const std::u32string& c) {
    std::vector<ShapedGlyph> out;
    f.Shape(f.FaceFor(c[0]), c.data(), 1, 0, 1, false, Font::ScriptOf(c[0]), out);
    return out.empty() ? 0u : out[0].glyph;
  };
  const std::u32string straight = U"直";  // drawn differently in Japan and China
  SystemLanguage::Set("zh_CN");
  auto simplified = Font::Default();
  SystemLanguage::Set("ja");
  auto japanese = Font::Default();
  SystemLanguage::Set("en");
  ASSERT_NE(simplified, nullptr);
  EXPECT_NE(simplified, japanese);
  EXPECT_NE(glyphOf(*simplified, straight), glyphOf(*japanese, straight));
  EXPECT_EQ(Font::Default(), noto);
  EXPECT_EQ(Font::Load("fonts/NoSuchFont"), nullptr);
  // A text whose font is missing draws with the default one.
  GameObject* canvas = MakeCanvas();
  auto* text = MakeRect("T", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100})->AddComponent<Text>();
  testing_support::LogCapture capture;
  text->font.SetPath("fonts/NoSuchFont");
  text->text = "ok";
  Step(1);
  EXPECT_EQ(text->layout().font(), Font::Default());
  EXPECT_EQ(text->layout().missingGlyphs(), 0);
}

}  // namespace
}  // namespace ui_test
