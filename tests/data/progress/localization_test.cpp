// Localisation: the language chosen for each system language, the line format and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/localization.h"
#include "data/localization_text.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Localization;

TEST(LocalizationLanguage, ResourceForEachSystemLanguage) {
  struct Case {
    const char* language;
    const char* region;
    const char* resource;
  };
  const Case cases[] = {
      {"zh", "CN", "Chinese"},     {"zh", "HANS", "Chinese"},  {"zh", "SG", "Chinese"},  {"zh", "TW", "ChineseZh"},
      {"zh", "HK", "ChineseZh"},   {"zh", "", "ChineseZh"},    {"de", "DE", "German"},   {"es", "MX", "Spanish"},
      {"fr", "", "French"},        {"pt", "BR", "Portuguese"}, {"ru", "", "Russian"},    {"uk", "UA", "Ukrainian"},
      {"ro", "", "Romanian"},      {"tr", "", "Turkish"},      {"ar", "EG", "Arab"},     {"ko", "KR", "Korean"},
      {"ja", "JP", "Japanese"},    {"en", "US", "English"},    {"it", "IT", "English"},  {"nl", "", "English"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Localization::LanguageFor(c.language, c.region), c.resource) << c.language << "_" << c.region;
    // What --lang warns about: a language that falls back to English without being English.
    EXPECT_EQ(Localization::HasTexts(c.language, c.region), std::string(c.language) == "en" ||
                                                                std::string(c.resource) != "English")
        << c.language;
  }
}

TEST(LocalizationFormat, LineCases) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const Case cases[] = {
      {"plain entry", "Gain=Zuwachs", {{"Gain", "Zuwachs"}}},
      {"two equals signs add nothing", "a=b=c", {}},
      {"no equals sign adds nothing", "just a note", {}},
      {"empty key", "=x", {{"", "x"}}},
      {"empty text", "k=", {{"k", ""}}},
      {"carriage return stays in the text", "k=v\r\nm=w", {{"k", "v\r"}, {"m", "w"}}},
      {"no trimming", " k = v ", {{" k ", " v "}}},
      {"blank lines and a last line without a line feed", "\n\na=1\n\nb=2", {{"a", "1"}, {"b", "2"}}},
      {"placeholders kept", "Level {0}=Stufe {0}", {{"Level {0}", "Stufe {0}"}}},
  };
  for (const Case& c : cases) {
    Localization l;
    EXPECT_TRUE(l.Parse(c.text)) << c.what;
    EXPECT_EQ(l.texts.size(), c.entries.size()) << c.what;
    for (const auto& [key, text] : c.entries) EXPECT_EQ(l.Translate(key), text) << c.what;
  }
}

TEST(LocalizationFormat, RepeatedKeyIsADataError) {
  testing_support::LogCapture log;
  Localization l;
  l.language = "German";
  EXPECT_FALSE(l.Parse("a=1\nb=2\na=3\nc=4"));
  EXPECT_EQ(l.Translate("a"), "1");
  EXPECT_EQ(l.Translate("b"), "2");
  EXPECT_EQ(l.Translate("c"), "c");
  EXPECT_TRUE(log.Contains("German line 3: the key \"a\" is given twice"));
}

class LocalizationTest : public testing_support::EngineTest {};

TEST_F(LocalizationTest, MissingKeyTranslatesToItself) {
  Localization l;
  ASSERT_TRUE(l.Load("English"));
  EXPECT_EQ(l.Translate("secondDen"), "s");
  EXPECT_EQ(l.Translate("RECEIVED"), "RECEIVED");
  EXPECT_EQ(l.Translate("Nothing {0} like this"), "Nothing {0} like this");
  EXPECT_EQ(l.Translate(""), "");
}

TEST_F(LocalizationTest, MissingLanguageResourceIsReported) {
  testing_support::LogCapture log;
  Localization l;
  EXPECT_FALSE(l.Load("Klingon"));
  EXPECT_TRUE(log.Contains("\"Localization/Klingon\" is missing"));
  EXPECT_EQ(l.Translate("BACK"), "BACK");
}

TEST_F(LocalizationTest, EnglishFileHoldsEveryTextTheDataLayerTranslates) {
  Localization l;
  ASSERT_TRUE(l.Load("English"));
  for (const char* key : {"PLAY {0} GAMES", "COLLECT {0} GEMS ({1} GAME{2} LEFT)", "TAKE BOOST {0} TIMES IN {1} GAME{2}",
                          "Come on baby", "Diamond Brothers", "Scoring King", "You Jump,I Jump!", "Fast & Furious",
                          "Game master"})
    EXPECT_EQ(l.texts.count(key), 1u) << key;
}

}  // namespace

namespace {

TEST_F(LocalizationTest, LocalizationTextTranslatesItsKeyOnceAtStart) {
  engine::GameObject* label = engine::GameObject::Create("Label", nullptr, true);
  engine::Text* text = label->AddComponent<engine::Text>();
  text->text = "unset";
  Quarno::LocalizationText* localized = label->AddComponent<Quarno::LocalizationText>();
  EXPECT_EQ(localized->key, " ");
  localized->key = "secondDen";
  Step();
  EXPECT_EQ(text->text, "s");
  text->text = "changed";
  Step();
  EXPECT_EQ(text->text, "changed");
}

// A label that aligns to its reading side swaps left and right in Arabic and keeps its alignment elsewhere;
// centred labels and labels that do not ask keep theirs.
TEST_F(LocalizationTest, LocalizationTextAlignsToTheReadingSideWhenAsked) {
  using A = engine::TextAnchor;
  struct Case {
    A given;
    bool asks;
    A english, arabic;
  };
  const Case cases[] = {
      {A::MIDDLE_LEFT, true, A::MIDDLE_LEFT, A::MIDDLE_RIGHT}, {A::UPPER_RIGHT, true, A::UPPER_RIGHT, A::UPPER_LEFT},
      {A::LOWER_LEFT, true, A::LOWER_LEFT, A::LOWER_RIGHT},    {A::MIDDLE_CENTER, true, A::MIDDLE_CENTER, A::MIDDLE_CENTER},
      {A::MIDDLE_LEFT, false, A::MIDDLE_LEFT, A::MIDDLE_LEFT},
  };
  Localization* texts = Localization::GetInstance();
  const std::string before = texts->language;
  for (const char* language : {"English", "Arab"}) {
    ASSERT_TRUE(texts->Load(language));
    std::vector<engine::Text*> labels;
    for (const Case& c : cases) {
      engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
      engine::Text* text = go->AddComponent<engine::Text>();
      text->alignment = c.given;
      auto* localized = go->AddComponent<Quarno::LocalizationText>();
      localized->key = "SOUND";
      localized->alignToReading = c.asks;
      labels.push_back(text);
    }
    Step(2);
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(labels[i]->alignment, std::string(language) == "Arab" ? cases[i].arabic : cases[i].english)
          << language << " case " << i;
  }
  EXPECT_TRUE(texts->Load(before));
}

}  // namespace
