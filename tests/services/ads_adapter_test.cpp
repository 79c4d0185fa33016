#include "services/ads_adapter.h"

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/services/service_record.h"
#include "tests/services/ads_fixture.h"

namespace {

using engine::AdLoadOutcome;
using engine::AdShowOutcome;

class AdsAdapterTest : public testing_support::AdsTest {};

TEST_F(AdsAdapterTest, InterstitialsArePacedAfterStartAfterAnInterstitialAndAfterARewardedVideo) {
  Start();
  Shift(19);
  EXPECT_EQ(Interstitial(), std::vector<bool>{false}) << "19 s after Init";
  Shift(1);
  EXPECT_EQ(Interstitial(), std::vector<bool>{false}) << "20 s: not yet strictly past";
  Shift(1);
  EXPECT_EQ(Interstitial(), std::vector<bool>{true}) << "21 s";
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Show", "placement=store"), 1);

  Shift(20);
  EXPECT_EQ(Interstitial(), std::vector<bool>{false}) << "20 s after an interstitial";
  Shift(1);
  EXPECT_EQ(Interstitial(), std::vector<bool>{true});

  EXPECT_EQ(Rewarded(), std::vector<bool>{true});
  Shift(30);
  EXPECT_EQ(Interstitial(), std::vector<bool>{false}) << "30 s after a rewarded video";
  Shift(1);
  EXPECT_EQ(Interstitial(), std::vector<bool>{true});
}

TEST_F(AdsAdapterTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSecondsOfGameTime) {
  sdk.interstitialLoads.assign(7, AdLoadOutcome::NO_FILL);
  sdk.interstitialLoads.push_back(AdLoadOutcome::FILL);
  engine::Application::Get().SetFrameSecondsOverride(0.5f);
  Start();
  Step(2 * (2 + 4 + 8 + 16 + 32 + 64 + 64) + 10);

  std::vector<int64_t> loads, failures;
  for (const auto& e : engine::ServiceRecord::Entries("ads")) {
    if (e.detail.rfind("interstitial", 0) != 0) continue;
    if (e.name == "Load") loads.push_back(e.frame);
    if (e.name == "onLoadFailed") failures.push_back(e.frame);
  }
  ASSERT_EQ(loads.size(), 8u);
  ASSERT_EQ(failures.size(), 7u);
  std::vector<double> delays;
  for (size_t i = 0; i < failures.size(); ++i) delays.push_back((loads[i + 1] - failures[i]) * 0.5);
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(adapter->interstitialLoadFailures, 0) << "a fill resets the count";
  EXPECT_TRUE(engine::AdMediation::Get().IsReady(engine::AdFormat::INTERSTITIAL, adapter->interstitialUnitId));
}

TEST_F(AdsAdapterTest, RetriesWaitInGameTime) {
  sdk.rewardedLoads = {AdLoadOutcome::NO_FILL};
  Start();
  engine::Time::SetTimeScale(0.0f);
  Step(600);
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Load", "rewarded"), 1) << "no retry while game time stands still";
  engine::Time::SetTimeScale(1.0f);
  Step(121);
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Load", "rewarded"), 2);
}

// Each rewarded request gets exactly one answer, true only when the reward was earned.
TEST_F(AdsAdapterTest, EveryRewardedRequestIsAnsweredExactlyOnce) {
  struct Case {
    const char* name;
    std::vector<AdShowOutcome> shows;
    std::vector<AdLoadOutcome> loads;
    std::vector<bool> answers;
  };
  const std::vector<Case> cases = {
      {"watched", {AdShowOutcome::WATCH}, {}, {true}},
      {"reward after the close", {AdShowOutcome::WATCH_LATE_REWARD}, {}, {true}},
      {"closed early", {AdShowOutcome::CLOSE_EARLY}, {}, {false}},
      {"failed to show", {AdShowOutcome::FAIL}, {}, {false}},
      {"not loaded", {}, {AdLoadOutcome::NO_FILL}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    sdk.shows = c.shows;
    sdk.rewardedLoads = c.loads;
    Start();
    EXPECT_EQ(Rewarded(), c.answers);
    EXPECT_FALSE(adapter->rewardPending());
    TearDown();
  }
}

TEST_F(AdsAdapterTest, ANotLoadedVideoAnswersFalseInsideTheCall) {
  sdk.rewardedLoads = {AdLoadOutcome::NO_FILL};
  Start();
  std::vector<bool> answers;
  manager->ShowRewardedVideo("spin", [&](bool r) { answers.push_back(r); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(manager->lastPlacement, "spin");
}

TEST_F(AdsAdapterTest, ASecondRequestWhileAVideoIsShowingIsRefusedAndTheFirstStillAnswersOnce) {
  Start();
  std::vector<bool> first, second;
  manager->ShowRewardedVideo("revive", [&](bool r) { first.push_back(r); });
  Step(5);
  manager->ShowRewardedVideo("spin", [&](bool r) { second.push_back(r); });
  EXPECT_EQ(second, std::vector<bool>{false});
  Step(180);
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Show", "placement=spin"), 0);

  // The same for interstitials.
  Shift(60);
  std::vector<bool> a, b;
  manager->ShowInterstitial("failLv", [&](bool r) { a.push_back(r); });
  manager->ShowInterstitial("store", [&](bool r) { b.push_back(r); });
  Step(180);
  EXPECT_EQ(a, std::vector<bool>{true});
  EXPECT_EQ(b, std::vector<bool>{false});
}

TEST_F(AdsAdapterTest, ShownAdsAreReloaded) {
  Start();
  Rewarded();
  Step(2);
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Load", "rewarded"), 2);
  EXPECT_TRUE(engine::AdMediation::Get().IsReady(engine::AdFormat::REWARDED, adapter->rewardedUnitId));
}

TEST_F(AdsAdapterTest, EverySecondNothankCallMayShowAnInterstitial) {
  Start();
  Shift(60);
  std::vector<bool> answers;
  for (int i = 0; i < 3; ++i) {
    adapter->ShowNothankIntAd([&](bool r) { answers.push_back(r); });
    Step(180);
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "Show", "placement=nothank"), 1);
}

TEST_F(AdsAdapterTest, BannerStartsHiddenShowsAndHidesAfterInitialisation) {
  sdk.initDelay = 1.0;
  engine::AdMediation::Get().Configure(sdk);
  Start();
  manager->ShowBanner();  // the SDK is not initialised yet: nothing happens
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "ShowBanner"), 0);
  Step(61);
  const auto* banner = engine::AdMediation::Get().banner(adapter->bannerUnitId);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, engine::BannerPosition::BOTTOM_CENTER);
  EXPECT_FALSE(banner->visible);
  manager->ShowBanner();
  EXPECT_TRUE(banner->visible);
  manager->HideBanner();
  EXPECT_FALSE(banner->visible);
}

}  // namespace
