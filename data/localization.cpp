#include "data/localization.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/time/system_language.h"

namespace Quarno {

Localization* Localization::GetInstance() {
  static Localization instance;
  static const bool loaded = instance.Load(LanguageFor(engine::SystemLanguage::Get(), engine::SystemLanguage::Region()));
  (void)loaded;
  return &instance;
}

std::string Localization::LanguageFor(std::string_view language, std::string_view region) {
  if (language == "zh") {
    // Simplified: mainland China, Singapore or the simplified script; anything else is traditional.
    if (region == "CN" || region == "SG" || region == "HANS") return "Chinese";
    return "ChineseZh";
  }
  static constexpr std::pair<std::string_view, const char*> kLanguages[] = {
      {"de", "German"},   {"es", "Spanish"}, {"fr", "French"}, {"pt", "Portuguese"}, {"ru", "Russian"},
      {"uk", "Ukrainian"}, {"ro", "Romanian"}, {"tr", "Turkish"}, {"ar", "Arab"},       {"ko", "Korean"},
      {"ja", "Japanese"},
  };
  for (const auto& [code, name] : kLanguages)
    if (language == code) return name;
  return "English";
}

bool Localization::HasTexts(std::string_view language, std::string_view region) {
  return language == "en" || LanguageFor(language, region) != "English";
}

bool Localization::Load(const std::string& name) {
  language = name;
  texts.clear();
  lastError.clear();
  const auto text = engine::Resources::LoadText("Localization/" + name);
  if (!text) {
    lastError = "localisation: the language resource \"Localization/" + name + "\" is missing";
    engine::Log::Error(lastError);
    return false;
  }
  return Parse(*text);
}

// Lines end at a line feed alone. A line that splits at "=" into exactly two parts is the entry key=text, both
// taken as they are: no trimming, so a carriage return before the line feed stays at the end of the text. Lines
// without "=" or with more than one are ignored.
bool Localization::Parse(std::string_view text) {
  texts.clear();
  size_t lineNumber = 0;
  for (size_t start = 0; start <= text.size();) {
    ++lineNumber;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && line.find('=', eq + 1) == std::string_view::npos) {
      const std::string key(line.substr(0, eq));
      if (!texts.emplace(key, std::string(line.substr(eq + 1))).second) {
        lastError = "localisation: " + language + " line " + std::to_string(lineNumber) + ": the key \"" + key +
                    "\" is given twice";
        engine::Log::Error(lastError);
        return false;
      }
    }
  }
  return true;
}

std::string Localization::Translate(std::string_view key) const {
  const auto it = texts.find(std::string(key));
  return it == texts.end() ? std::string(key) : it->second;
}

}  // namespace Quarno
