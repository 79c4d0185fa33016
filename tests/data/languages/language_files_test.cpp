// The shipped language files: well-formed lines, exactly the English keys, and each key's placeholders kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/localization.h"
#include "engine/assets/resources.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr const char* kLanguages[] = {"English", "Chinese", "ChineseZh", "German", "Spanish", "French", "Portuguese",
                                      "Russian", "Ukrainian", "Romanian", "Turkish", "Arab", "Korean", "Japanese"};

// The "{n}" and "^n" placeholders that the format steps fill.
std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == i + 1) continue;
    if (text[i] == '^') found.emplace(text.substr(i, j - i));
    if (text[i] == '{' && j < text.size() && text[j] == '}') found.emplace(text.substr(i, j + 1 - i));
  }
  return found;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or stray continuation bytes).
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    unsigned min = 0;
    unsigned code = c;
    if (c >= 0xF0 && c <= 0xF4) length = 4, min = 0x10000, code = c & 0x07;
    else if (c >= 0xE0) length = 3, min = 0x800, code = c & 0x0F;
    else if (c >= 0xC2 && c < 0xE0) length = 2, min = 0x80, code = c & 0x1F;
    else if (c >= 0x80) return false;
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The entries of a language file and every line that would be lost or shown wrongly.
struct LanguageFile {
  std::map<std::string, std::string> texts;
  std::vector<std::string> problems;
};

LanguageFile Read(std::string_view text) {
  LanguageFile file;
  size_t number = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    ++number;
    const std::string where = "line " + std::to_string(number) + " \"" + line + "\": ";
    if (line.find('\r') != std::string::npos) file.problems.push_back(where + "carriage return");
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (line.find('=', eq + 1) != std::string::npos) {
      file.problems.push_back(where + "more than one '=', so the entry is dropped");
      continue;
    }
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (key.empty() || value.empty())
      file.problems.push_back(where + "empty key or text");
    else if (value.front() == ' ' || value.back() == ' ')
      file.problems.push_back(where + "text with a leading or trailing space");
    if (!file.texts.emplace(key, value).second) file.problems.push_back(where + "key given twice");
  }
  return file;
}

class LanguageFilesTest : public testing_support::EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageFilesTest, WellFormedWithEveryEnglishKeyAndItsPlaceholders) {
  const std::string name = GetParam();
  const auto english = engine::Resources::LoadText("Localization/English");
  const auto text = engine::Resources::LoadText("Localization/" + name);
  ASSERT_TRUE(english && text);
  EXPECT_FALSE(text->starts_with("\xEF\xBB\xBF")) << "byte order mark";
  EXPECT_TRUE(IsUtf8(*text));

  const LanguageFile file = Read(*text);
  EXPECT_THAT(file.problems, ::testing::IsEmpty());

  // The game's own loader reads the same entries and accepts the file.
  Quarno::Localization loaded;
  EXPECT_TRUE(loaded.Load(name)) << loaded.lastError;
  EXPECT_EQ(loaded.texts.size(), file.texts.size());

  const LanguageFile keys = Read(*english);
  for (const auto& [key, unused] : keys.texts) {
    const auto it = file.texts.find(key);
    if (it == file.texts.end()) {
      ADD_FAILURE() << "missing key \"" << key << "\"";
      continue;
    }
    const std::set<std::string> want = Placeholders(key);
    const std::set<std::string> got = Placeholders(it->second);
    for (const std::string& p : got)
      EXPECT_TRUE(want.count(p)) << "\"" << it->second << "\" has " << p << ", which \"" << key << "\" never fills";
    // "GAME{2}" takes the English plural ending ("S" or nothing); a language that does not form its plural that
    // way leaves it out.
    for (const std::string& p : want)
      EXPECT_TRUE(got.count(p) || key.find("GAME" + p) != std::string::npos)
          << "\"" << it->second << "\" drops " << p << " of \"" << key << "\"";
  }
  for (const auto& [key, unused] : file.texts)
    EXPECT_TRUE(keys.texts.count(key)) << "\"" << key << "\" is not an English key";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFilesTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
