#include "engine/time/system_language.h"

#include <cctype>
#include <cstdlib>
#include <atomic>
#include <mutex>
#include <optional>

namespace engine {

namespace {

struct Locale {
  std::string language = "en";
  std::string region;
};

// "de_DE.UTF-8@euro" -> {"de", "DE"}; unusable names give nothing.
std::optional<Locale> ParseLocale(std::string name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  const size_t cut = name.find_first_of("_-");
  Locale locale;
  locale.language = name.substr(0, cut);
  if (locale.language.empty()) return std::nullopt;
  for (char& c : locale.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (cut != std::string::npos) {
    locale.region = name.substr(cut + 1);
    locale.region = locale.region.substr(0, locale.region.find_first_of("_-"));
    for (char& c : locale.region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return locale;
}

Locale FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    // The first variable that is set decides, even when it names the neutral C locale.
    return ParseLocale(value).value_or(Locale{});
  }
  return Locale{};
}

struct LanguageState {
  std::mutex mutex;
  std::optional<Locale> current;
  std::atomic<unsigned> generation{0};
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

Locale Current() {
  LanguageState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.current) s.current = FromEnvironment();
  return *s.current;
}

}  // namespace

std::string SystemLanguage::Get() { return Current().language; }

std::string SystemLanguage::Region() { return Current().region; }

void SystemLanguage::Set(const std::string& locale) {
  LanguageState& s = State();
  std::lock_guard lock(s.mutex);
  s.current = ParseLocale(locale).value_or(Locale{});
  ++s.generation;
}

void SystemLanguage::Reset() {
  LanguageState& s = State();
  std::lock_guard lock(s.mutex);
  s.current.reset();
  ++s.generation;
}

unsigned SystemLanguage::Generation() { return State().generation.load(std::memory_order_relaxed); }

}  // namespace engine
