// The device's language, read from the locale environment (LC_ALL, then LC_MESSAGES, then LANG); --lang overrides it.
#pragma once

#include <string>

namespace engine {

// Process-wide system language. "de_DE.UTF-8" reads as language "de", region "DE"; "C", "POSIX" or nothing as "en".
class SystemLanguage {
 public:
  // Lower-case language code, e.g. "de", "zh"; "en" when nothing says otherwise.
  static std::string Get();
  // Upper-case region or script code after the language, e.g. "DE", "TW", "HANS"; empty when the locale names none.
  static std::string Region();
  // Overrides the environment with a locale name ("fr", "pt_BR", "zh-TW").
  static void Set(const std::string& locale);
  // Back to the environment.
  static void Reset();
  // Changes on every Set and Reset, so a cache of something derived from the language knows when to refresh.
  static unsigned Generation();
};

}  // namespace engine
