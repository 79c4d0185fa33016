#include "engine/services/remote_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/services/services_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::RemoteConfig;
using nlohmann::json;

class RemoteConfigTest : public testing_support::EngineTest {
 protected:
  RemoteConfig& config() { return RemoteConfig::Get(); }
  testing_support::TempDir dir;
};

TEST_F(RemoteConfigTest, ReadsWholeNumbersOnly) {
  const std::vector<std::pair<json, std::optional<int64_t>>> cases = {
      {600, 600},        {"600", 600}, {-5, -5},        {"12abc", std::nullopt}, {"", std::nullopt},
      {6.5, std::nullopt}, {true, std::nullopt}, {json::array(), std::nullopt},
      {"99999999999999999999", std::nullopt}, {json(UINT64_MAX), std::nullopt}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    EXPECT_EQ(engine::RemoteValueAsLong(value), expected);
  }
}

TEST_F(RemoteConfigTest, DefaultsThenFetchedValuesOnlyAfterActivationAndKeptForTheNextStart) {
  const std::string store = dir.File("remote-config.json");
  config().SetStoreFile(store);
  config().SetDefaults({{"config_lvdis", 400}});
  EXPECT_EQ(config().GetLong("config_lvdis"), 400);
  EXPECT_EQ(config().GetLong("missing"), std::nullopt);

  engine::RemoteConfigSettings s;
  s.values = {{"config_lvdis", "600"}};
  s.fetchLatency = 0.5;
  config().Configure(s);
  bool fetched = false;
  config().Fetch(0, [&] { fetched = true; });
  EXPECT_EQ(config().lastFetchStatus(), engine::FetchStatus::PENDING);
  Step(20);
  EXPECT_FALSE(fetched);
  Step(15);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(config().lastFetchStatus(), engine::FetchStatus::SUCCESS);
  EXPECT_EQ(config().GetLong("config_lvdis"), 400) << "fetched values wait for activation";

  std::optional<bool> changed;
  config().Activate([&](bool c) { changed = c; });
  EXPECT_EQ(config().GetLong("config_lvdis"), 600);
  Step(1);
  EXPECT_EQ(changed, true);

  // The next start reads what this one activated.
  config().Reset();
  config().SetStoreFile(store);
  EXPECT_EQ(config().GetLong("config_lvdis"), 600);
  config().SetDefaults({{"config_lvdis", 400}});
  EXPECT_EQ(config().GetLong("config_lvdis"), 600);
}

TEST_F(RemoteConfigTest, FailedFetchKeepsTheActiveValues) {
  config().SetDefaults({{"config_lvdis", 400}});
  engine::RemoteConfigSettings s;
  s.fetchSucceeds = false;
  s.failureReason = "offline";
  s.values = {{"config_lvdis", 900}};
  config().Configure(s);
  config().Fetch(0);
  Step(60);
  EXPECT_EQ(config().lastFetchStatus(), engine::FetchStatus::FAILURE);
  EXPECT_EQ(config().lastFetchFailureReason(), "offline");
  config().Activate();
  EXPECT_EQ(config().GetLong("config_lvdis"), 400);
}

TEST_F(RemoteConfigTest, ADamagedStoreIsReportedAndTheDefaultsApply) {
  for (const char* text : {"{not json", "[1,2]", "{\"active\": 3}"}) {
    SCOPED_TRACE(text);
    testing_support::WriteFile(dir.File("remote-config.json"), text);
    testing_support::LogCapture capture;
    config().Reset();
    config().SetStoreFile(dir.File("remote-config.json"));
    config().SetDefaults({{"config_lvdis", 400}});
    EXPECT_EQ(config().GetLong("config_lvdis"), 400);
    EXPECT_TRUE(capture.Contains("remote-config.json is damaged"));
  }
}

TEST_F(RemoteConfigTest, TheDependencyCheckContinuesOnAWorkerThread) {
  for (auto status : {engine::DependencyStatus::AVAILABLE, engine::DependencyStatus::UNAVAILABLE}) {
    engine::RemoteConfigSettings s;
    s.dependencies = status;
    config().Configure(s);
    std::atomic<bool> otherThread{false};
    std::atomic<int> seen{-1};
    const auto mainThread = std::this_thread::get_id();
    config().CheckDependencies([&](engine::DependencyStatus st) {
      otherThread = std::this_thread::get_id() != mainThread;
      seen = static_cast<int>(st);
    });
    config().JoinWorker();
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(seen, static_cast<int>(status));
  }
}

}  // namespace
