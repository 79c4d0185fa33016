#include "framework/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

struct Reward {
  int gold = 0;
  std::string name;
};

void from_json(const nlohmann::json& j, Reward& reward) {
  reward.gold = j.value("gold", 0);
  reward.name = j.value("name", "");
}

TEST(JsonTest, ReadsATypeAndExplainsFailures) {
  const auto reward = Quarno::Json::Parse<Reward>(R"({"gold": 5, "name": "chest"})");
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->gold, 5);
  EXPECT_EQ(reward->name, "chest");

  std::string error;
  EXPECT_FALSE(Quarno::Json::Parse<Reward>("{\"gold\": 5,\n \"name\" }", &error).has_value());
  EXPECT_THAT(error, ::testing::HasSubstr("line 2"));
  EXPECT_FALSE(Quarno::Json::Parse<Reward>(R"({"gold": "five"})", &error).has_value());
  EXPECT_THAT(error, ::testing::HasSubstr("type"));
}

TEST(JsonTest, GetsAResourceFromTheJsonFolder) {
  engine::Resources::SetRoots({SLOPEMERGE_TEST_FIXTURES_DIR});
  const auto reward = Quarno::Json::Get<Reward>("reward");
  testing_support::LogCapture log;
  const auto broken = Quarno::Json::Get<Reward>("broken");
  const auto missing = Quarno::Json::Get<Reward>("missing");
  engine::Resources::SetRoots({SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});

  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->name, "chest");
  EXPECT_FALSE(broken.has_value());
  EXPECT_TRUE(log.Contains("Json/broken: ")) << ::testing::PrintToString(log.lines);
  EXPECT_FALSE(missing.has_value());
  EXPECT_TRUE(log.Contains("Json/missing"));
}

}  // namespace
