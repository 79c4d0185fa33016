// Translates display texts. Every translatable text is written in English in the code and used as the key; the
// language resource "Localization/<Language>" maps keys to texts, one "key=text" per line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Quarno {

// The translation table of the system language, chosen once.
class Localization {
 public:
  // The process-wide instance; the first call chooses the language and loads its resource.
  static Localization* GetInstance();

  // The resource name for a language code and region or script ("zh", "TW" -> "ChineseZh"; "it" -> "English").
  static std::string LanguageFor(std::string_view language, std::string_view region);
  // Whether the game has texts of its own for that language (English always); the others fall back to English.
  static bool HasTexts(std::string_view language, std::string_view region);

  // Loads the resource of `language` ("English", "German", ...). A missing resource or a key given twice is a
  // data error: logged, the loading stops there and the result is false.
  bool Load(const std::string& language);
  // Replaces the table with the entries of `text` (see the line format in the .cpp); false on a repeated key,
  // with the entries read up to it kept.
  bool Parse(std::string_view text);
  // The text for `key`, or `key` itself when the table has none.
  std::string Translate(std::string_view key) const;
  // The loaded language reads from right to left (Arabic).
  bool RightToLeft() const { return language == "Arab"; }

  std::string language;
  std::unordered_map<std::string, std::string> texts;
  std::string lastError;
};

}  // namespace Quarno
