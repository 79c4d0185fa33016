#include "engine/services/services_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/ad_mediation.h"
#include "engine/services/url_opener.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ServicesConfig;

class ServicesConfigTest : public testing_support::EngineTest {};

TEST_F(ServicesConfigTest, AppliesEverySectionToTheStandIns) {
  const auto file = nlohmann::json::parse(R"({
    "settings": { "sdkKey": "override" },
    "urls": { "socialPage": "https://example.com/page" },
    "ads": { "init": "never", "fillRate": 0.25, "show": "close", "showSeconds": 2,
             "loadOutcomes": { "rewarded": ["noFill", "fill"] }, "showOutcomes": ["fail"] },
    "analytics": { "files": false } })");
  EXPECT_TRUE(ServicesConfig::Apply(file, "services.json", true).empty());
  EXPECT_EQ(ServicesConfig::Setting("sdkKey", "built-in"), "override");
  EXPECT_EQ(ServicesConfig::Setting("analyticsKey", "built-in"), "built-in");
  EXPECT_EQ(engine::UrlOpener::Address("socialPage"), "https://example.com/page");
  const auto& s = engine::AdMediation::Get().settings();
  EXPECT_EQ(s.init, engine::AdInitMode::NEVER);
  EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
  EXPECT_EQ(s.show, engine::AdShowOutcome::CLOSE_EARLY);
  EXPECT_EQ(s.rewardedLoads, (std::vector<engine::AdLoadOutcome>{engine::AdLoadOutcome::NO_FILL, engine::AdLoadOutcome::FILL}));
  EXPECT_EQ(s.shows, (std::vector<engine::AdShowOutcome>{engine::AdShowOutcome::FAIL}));
  EXPECT_FALSE(ServicesConfig::analyticsFiles());
}

TEST_F(ServicesConfigTest, BadValuesAreReportedWithTheirPathAndKeepTheDefaults) {
  const auto file = nlohmann::json::parse(R"({
    "urls": { "socialPage": "file:///etc/passwd" },
    "ads": { "fillRate": 3, "show": "maybe", "loadOutcomes": { "interstitial": ["fill", 7] } },
    "remoteConfig": "yes" })");
  const auto problems = ServicesConfig::Apply(file, "services.json", false);
  const std::vector<std::string> expected = {
      "services.json: /urls/socialPage: expected an http or https address",
      "services.json: /ads/fillRate: expected a number from 0 to 1",
      "services.json: /ads/show: expected \"player\", \"watch\", \"watchLateReward\", \"close\" or \"fail\"",
      "services.json: /ads/loadOutcomes/interstitial: expected a list of \"fill\" and \"noFill\"",
      "services.json: /remoteConfig: expected an object"};
  EXPECT_EQ(problems, expected);
  const auto& s = engine::AdMediation::Get().settings();
  EXPECT_DOUBLE_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.show, engine::AdShowOutcome::WATCH) << "headless default";
  EXPECT_TRUE(s.interstitialLoads.empty());
  EXPECT_EQ(engine::UrlOpener::Address("socialPage"), "");
}

TEST_F(ServicesConfigTest, AFileThatIsNotJsonIsReportedAndTheDesktopDefaultsApply) {
  testing_support::TempDir dir;
  // Cut short, and a number too large for any number type (the reader throws a different error for it).
  for (const char* text : {"{ \"ads\": ", "{ \"ads\": { \"fillRate\": 1e99999 } }"}) {
    testing_support::WriteFile(dir.File("services.json"), text);
    const auto problems = ServicesConfig::Load(dir.File("services.json"), true);
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_NE(problems[0].find("services.json: not valid JSON"), std::string::npos) << text;
    EXPECT_EQ(engine::AdMediation::Get().settings().show, engine::AdShowOutcome::PLAYER);
  }
  EXPECT_TRUE(ServicesConfig::Load(dir.File("missing.json"), false).empty());
}

}  // namespace
