#include "engine/time/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::SystemLanguage;

namespace {

void SetOrClear(const char* name, const char* value) {
  if (*value) setenv(name, value, 1);
  else unsetenv(name);
}

class SystemLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    SystemLanguage::Reset();
  }
};

TEST_F(SystemLanguageTest, ReadsTheFirstLocaleVariableThatIsSet) {
  struct Case {
    const char *lcAll, *lcMessages, *lang, *language, *region;
  };
  const Case cases[] = {
      {"", "", "de_DE.UTF-8", "de", "DE"},   {"fr_FR", "", "de_DE", "fr", "FR"},
      {"", "pt_BR.UTF-8", "en_US", "pt", "BR"}, {"", "", "zh_TW.UTF-8", "zh", "TW"},
      {"", "", "ja", "ja", ""},               {"", "", "sr_RS@latin", "sr", "RS"},
      {"", "", "C", "en", ""},                {"", "", "C.UTF-8", "en", ""},
      {"POSIX", "", "de_DE", "en", ""},       {"", "", "", "en", ""},
  };
  for (const Case& c : cases) {
    SetOrClear("LC_ALL", c.lcAll);
    SetOrClear("LC_MESSAGES", c.lcMessages);
    SetOrClear("LANG", c.lang);
    SystemLanguage::Reset();
    EXPECT_EQ(SystemLanguage::Get(), c.language) << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    EXPECT_EQ(SystemLanguage::Region(), c.region) << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  }
}

TEST_F(SystemLanguageTest, AnOverrideWinsUntilReset) {
  setenv("LANG", "de_DE.UTF-8", 1);
  SystemLanguage::Set("fr");
  EXPECT_EQ(SystemLanguage::Get(), "fr");
  SystemLanguage::Set("zh-Hans-CN");
  EXPECT_EQ(SystemLanguage::Get(), "zh");
  EXPECT_EQ(SystemLanguage::Region(), "HANS");
  SystemLanguage::Reset();
  EXPECT_EQ(SystemLanguage::Get(), "de");
}

}  // namespace
