#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/services/analytics.h"
#include "engine/services/service_record.h"
#include "engine/services/services_config.h"
#include "engine/services/store_review.h"
#include "engine/storage/prefs.h"
#include "engine/services/url_opener.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"
#include "framework/storage.h"
#include "services/um_constants.h"
#include "services/video_placement.h"
#include "tests/services/ads_fixture.h"

namespace {

using engine::AnalyticsSink;
using Quarno::Services::AdsManager;
using Quarno::Services::UMConstants;
using Quarno::Services::VideoPlacement;

class AdsManagerTest : public testing_support::AdsTest {
 protected:
  // What an earlier start activated.
  void Activated(const nlohmann::json& value) {
    engine::AtomicFile::Write(engine::DataDirectory::File("remote-config.json"),
                              nlohmann::json{{"active", {{"config_lvdis", value}}}}.dump());
    engine::RemoteConfig::Get().SetStoreFile(engine::DataDirectory::File("remote-config.json"));
  }
};

TEST_F(AdsManagerTest, BeforeInitInterstitialsAnswerTrueAtOnceAndBannerCallsDoNothing) {
  auto* m = engine::GameObject::Create("MainController")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Ins(), m);
  m->ShowInterstitial("store", nullptr);
  std::vector<bool> answers;
  m->ShowInterstitial("store", [&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{true});
  m->ShowBanner();
  m->HideBanner();
  EXPECT_TRUE(engine::ServiceRecord::Entries("ads").empty());
  EXPECT_TRUE(m->IsReadyRewardedVideo());
}

TEST_F(AdsManagerTest, APaidVideoIsReportedWithThePlacementsMemberName) {
  Start();
  std::vector<bool> answers = Rewarded("finishCoin");
  ASSERT_EQ(answers, std::vector<bool>{true});
  manager->AfEvent(UMConstants::umVideo, std::string(Quarno::Services::ToString(VideoPlacement::failAdd50)));
  const auto events = AnalyticsSink::Second().Events("video");
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(events[0].parameters[0].name, "failAdd50");
  EXPECT_EQ(events[0].Parameter("failAdd50"), "1");
  EXPECT_EQ(Quarno::Services::ToString(VideoPlacement::gacha), "gacha");
  EXPECT_EQ(Quarno::Services::ToString(static_cast<VideoPlacement>(99)), "");
}

TEST_F(AdsManagerTest, AnalyticsGoToTheirSdkWithTheirNamesAndParameters) {
  engine::ServicesConfig::SetSetting("analyticsKey", "KEYFROMSERVICESJSON0");
  Start();
  manager->AfEvent(UMConstants::screenOffline, "0");
  manager->AfStartLevel(7, 2);
  manager->AfStartLevel(1001, 0);
  manager->AfPassLevel(7, 2);
  manager->AfFailLevel(8, 1);
  manager->HighestScore(1234);
  manager->AnalyticsLogin();
  manager->EventLog(Quarno::Services::EventKey::BestScore, "score", "99");

  const auto screen = AnalyticsSink::Second().Events("screeOffline");
  ASSERT_EQ(screen.size(), 1u);
  EXPECT_EQ(screen[0].Parameter("0"), "1");
  const auto starts = AnalyticsSink::First().Events("level_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].Parameter("level"), "7");
  EXPECT_EQ(starts[0].Parameter("value"), "2");
  EXPECT_EQ(starts[1].Parameter("level"), "1001");
  EXPECT_EQ(AnalyticsSink::First().Events("level_end")[0].Parameter("level"), "7");
  EXPECT_EQ(AnalyticsSink::First().Events("lvFail")[0].Parameter("value"), "1");
  EXPECT_EQ(AnalyticsSink::First().Events("post_score")[0].Parameter("score"), "1234");
  EXPECT_EQ(AnalyticsSink::First().Events("login").size(), 1u);
  EXPECT_EQ(AnalyticsSink::First().Events("BestScore")[0].Parameter("score"), "99");

  // The SDKs' set-up: the API key from the settings, the first SDK's session timeout and sign-up method.
  std::map<std::string, std::string> second, first;
  for (const auto& r : AnalyticsSink::Second().Records())
    if (r.kind == engine::AnalyticsRecordKind::SETTING) second[r.name] = r.Parameter("value");
  for (const auto& r : AnalyticsSink::First().Records())
    if (r.kind != engine::AnalyticsRecordKind::EVENT) first[r.name] = r.Parameter("value");
  EXPECT_EQ(second["apiKey"], "KEYFROMSERVICESJSON0");
  EXPECT_EQ(second["logging"], "0");
  EXPECT_EQ(second["versionName"], "1.0");
  EXPECT_EQ(first["sessionTimeoutSeconds"], "1800");
  EXPECT_EQ(first["sign_up_method"], "Google");
  EXPECT_TRUE(manager->analyticsReady());
}

TEST_F(AdsManagerTest, TheRunLengthFactorIsTheValueActivatedAtAnEarlierStartOrTheDefault) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> activated;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"nothing activated yet", std::nullopt, 400},
      {"activated earlier", nlohmann::json(600), 600},
      {"activated as text", nlohmann::json("650"), 650},
      {"not a number", nlohmann::json("far"), 400},
      {"zero", nlohmann::json(0), 400},
      {"negative", nlohmann::json(-600), 400},
      {"beyond any run", nlohmann::json(int64_t{1} << 33), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    engine::RemoteConfigSettings remote;
    remote.values = {{"config_lvdis", 900}};  // this start's fetch
    engine::RemoteConfig::Get().Configure(remote);
    if (c.activated) Activated(*c.activated);
    counter.values.levelDistanceFactor = 0;
    Start();
    EXPECT_EQ(factor(), c.expected);
    Step(60);  // defaults set, fetch answered, activation done
    EXPECT_EQ(factor(), c.expected) << "this start's fetch changes nothing now";
    EXPECT_FLOAT_EQ(counter.LevelDistanceFor(4), 800.0f + c.expected) << "level 4 runs one factor past 800";
    EXPECT_TRUE(manager->configDefaultsSet);
    TearDown();
  }
}

TEST_F(AdsManagerTest, ThisStartsFetchIsActivatedAndKeptForTheNextStart) {
  engine::RemoteConfigSettings remote;
  remote.values = {{"config_lvdis", 900}};
  engine::RemoteConfig::Get().Configure(remote);
  engine::RemoteConfig::Get().SetStoreFile(engine::DataDirectory::File("remote-config.json"));
  Start();
  Step(60);
  EXPECT_EQ(factor(), 400);
  EXPECT_EQ(engine::ServiceRecord::Count("remoteConfig", "Fetch", "cacheExpiration=0"), 1);
  EXPECT_EQ(engine::ServiceRecord::Count("remoteConfig", "onActivated", "changed"), 1);

  // Next start.
  Step(1);
  engine::RemoteConfig::Get().Reset();
  engine::RemoteConfig::Get().SetStoreFile(engine::DataDirectory::File("remote-config.json"));
  engine::Destroy(object);
  Step(1);
  Start();
  EXPECT_EQ(factor(), 900);
}

TEST_F(AdsManagerTest, AFailedDependencyCheckLeavesAnalyticsAndTheFactorAlone) {
  engine::RemoteConfigSettings remote;
  remote.dependencies = engine::DependencyStatus::UNAVAILABLE;
  engine::RemoteConfig::Get().Configure(remote);
  Start();
  Step(60);
  EXPECT_FALSE(manager->analyticsReady());
  EXPECT_FALSE(manager->configDefaultsSet);
  EXPECT_EQ(factor(), 400);
  EXPECT_EQ(engine::ServiceRecord::Count("remoteConfig", "Fetch"), 0);
}

// The worker may still be waiting when the counter's owner goes away (the game closing, a test ending): once
// released, the counter is never written, so the worker cannot write into freed memory.
TEST_F(AdsManagerTest, AReleasedCounterIsNeverWrittenByALateWorker) {
  engine::RemoteConfigSettings remote;
  remote.dependencyLatency = 0.05;
  engine::RemoteConfig::Get().Configure(remote);
  engine::AdMediation::Get().Configure(sdk);
  object = engine::GameObject::Create("MainController");
  adapter = object->AddComponent<Quarno::Services::AdsAdapter>();
  manager = object->AddComponent<Quarno::Services::AdsManager>();
  manager->ads = adapter;
  manager->counter = &counter;
  Activated(600);
  counter.values.levelDistanceFactor = 0;
  manager->Init();
  manager->ReleaseCounter();
  engine::RemoteConfig::Get().JoinWorker();
  EXPECT_TRUE(manager->analyticsReady());
  EXPECT_EQ(factor(), 0);
}

// The continuation writes the factor and the analytics set-up from its worker thread while the main thread
// reads them; run under ThreadSanitizer (TSAN=1) this shows the hand-over is free of data races.
TEST_F(AdsManagerTest, TheWorkerThreadContinuationRacesWithNothing) {
  engine::RemoteConfigSettings remote;
  remote.dependencyLatency = 0.005;
  engine::RemoteConfig::Get().Configure(remote);
  engine::AdMediation::Get().Configure(sdk);
  object = engine::GameObject::Create("MainController");
  adapter = object->AddComponent<Quarno::Services::AdsAdapter>();
  manager = object->AddComponent<Quarno::Services::AdsManager>();
  manager->ads = adapter;
  manager->counter = &counter;
  Activated(600);
  manager->Init();
  int reads = 0;
  while (!manager->analyticsReady() || factor() != 600) {
    (void)counter.LevelDistanceFor(4);
    (void)manager->configApp();
    (void)AnalyticsSink::First().recordCount();
    (void)engine::RemoteConfig::Get().GetLong("config_lvdis");
    Step(1);
    ++reads;
    ASSERT_LT(reads, 100000);
  }
  engine::RemoteConfig::Get().JoinWorker();
  Step(60);
  EXPECT_TRUE(manager->configDefaultsSet);
  EXPECT_EQ(factor(), 600);
}

TEST_F(AdsManagerTest, RateRequestsThenLaunchesTheReviewAndAutoRateRunsOnce) {
  Start();
  testing_support::LogCapture capture;
  manager->Rate();
  Step(60);
  EXPECT_TRUE(capture.Contains("open review over !"));
  EXPECT_EQ(engine::StoreReview::Get().launchedCount(), 1);

  manager->AutoRate();
  manager->AutoRate();
  Step(60);
  EXPECT_EQ(engine::StoreReview::Get().launchedCount(), 2);
  EXPECT_EQ(Quarno::Storage::GetInt("qn.rate"), 1);

  engine::StoreReviewSettings failing;
  failing.requestSucceeds = false;
  failing.requestErrorCode = 7;
  engine::StoreReview::Get().Configure(failing);
  manager->Rate();
  Step(60);
  EXPECT_TRUE(capture.Contains("requestFlowOperation:7"));
  EXPECT_EQ(engine::StoreReview::Get().launchedCount(), 2);
}

TEST_F(AdsManagerTest, RatedFlagIsReadAtInit) {
  Quarno::Storage::SetInt("qn.rate", 1);
  Start();
  EXPECT_TRUE(manager->rated);
  manager->AutoRate();
  Step(60);
  EXPECT_EQ(engine::ServiceRecord::Count("review", "RequestReviewFlow"), 0);
}

TEST_F(AdsManagerTest, TheSocialPageOpensTheConfiguredAddress) {
  std::vector<std::vector<std::string>> launched;
  engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  Start();
  manager->OpenFacebook();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://www.example.com/slopemerge"}));

  // services.json's address wins over the built-in one.
  engine::UrlOpener::SetAddress("socialPage", "https://example.org/page");
  manager->Init();
  manager->OpenFacebook();
  EXPECT_EQ(launched.back()[1], "https://example.org/page");
}

TEST_F(AdsManagerTest, VipAccessStoresTheFlagAndHidesTheBanner) {
  Start();
  manager->ShowBanner();
  manager->VipAccess();
  EXPECT_EQ(Quarno::Storage::GetInt("qn.vip"), 1);
  EXPECT_FALSE(engine::AdMediation::Get().AnyBannerVisible());
  EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
}

}  // namespace
