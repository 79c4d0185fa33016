#include "engine/services/ad_mediation.h"

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_record.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AdFormat;
using engine::AdLoadOutcome;
using engine::AdMediation;
using engine::AdShowOutcome;

constexpr const char* kUnit = "unit-1";

// Records the events of both formats as "format:event" lines.
class AdMediationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    settings.initDelay = 0.1;
    settings.loadLatency = 0.2;
    settings.showSeconds = 1.0;
    for (AdFormat f : {AdFormat::INTERSTITIAL, AdFormat::REWARDED}) {
      const std::string p = engine::ToString(f);
      auto& e = ads().Events(f);
      e.onLoaded.Subscribe([this, p](const std::string&) { log.push_back(p + ":loaded"); });
      e.onLoadFailed.Subscribe([this, p](const std::string&, const engine::AdError& err) {
        log.push_back(p + ":loadFailed " + std::to_string(static_cast<int>(err.code)));
      });
      e.onDisplayed.Subscribe([this, p](const std::string&) { log.push_back(p + ":displayed"); });
      e.onDisplayFailed.Subscribe([this, p](const std::string&, const engine::AdError& err) {
        log.push_back(p + ":displayFailed " + std::to_string(static_cast<int>(err.code)));
      });
      e.onRewardReceived.Subscribe([this, p](const std::string&) { log.push_back(p + ":reward"); });
      e.onHidden.Subscribe([this, p](const std::string&) { log.push_back(p + ":hidden"); });
    }
  }
  AdMediation& ads() { return AdMediation::Get(); }
  void Init() {
    ads().Configure(settings);
    ads().SetSdkKey("key");
    ads().Initialize();
    Step(10);
    ASSERT_TRUE(ads().IsInitialized());
  }
  void LoadRewarded() {
    ads().Load(AdFormat::REWARDED, kUnit);
    Step(15);
    ASSERT_TRUE(ads().IsReady(AdFormat::REWARDED, kUnit));
    log.clear();
  }
  // Frames until the journal has a line answering the show request.
  void RunOut() { Step(120); }

  engine::AdMediationSettings settings;
  std::vector<std::string> log;
};

TEST_F(AdMediationTest, InitialisesAfterItsDelayOnALaterFrameOrNever) {
  settings.initDelay = 0.5;
  ads().Configure(settings);
  int initialised = 0;
  ads().onInitialized.Subscribe([&] { ++initialised; });
  ads().SetSdkKey("key");
  ads().Initialize();
  EXPECT_FALSE(ads().IsInitialized());
  Step(29);
  EXPECT_EQ(initialised, 0);
  Step(2);
  EXPECT_EQ(initialised, 1);

  ads().Reset();
  settings.init = engine::AdInitMode::NEVER;
  ads().Configure(settings);
  ads().SetSdkKey("key");
  ads().Initialize();
  Step(600);
  EXPECT_FALSE(ads().IsInitialized());

  ads().Reset();  // no key: stays uninitialised, with a log line
  testing_support::LogCapture capture;
  ads().Initialize();
  Step(60);
  EXPECT_FALSE(ads().IsInitialized());
  EXPECT_TRUE(capture.Contains("no SDK key"));
}

TEST_F(AdMediationTest, LoadsAnswerOnceEachAfterTheLatencyFollowingTheScriptThenTheFillRate) {
  settings.rewardedLoads = {AdLoadOutcome::NO_FILL, AdLoadOutcome::FILL};
  settings.fillRate = 0.0;
  Init();
  ads().Load(AdFormat::REWARDED, kUnit);
  ads().Load(AdFormat::REWARDED, kUnit);
  ads().Load(AdFormat::REWARDED, kUnit);
  Step(1);
  EXPECT_TRUE(log.empty()) << "answers come after the latency";
  Step(14);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:loadFailed 204", "rewarded:loaded", "rewarded:loadFailed 204"}));
  EXPECT_TRUE(ads().IsReady(AdFormat::REWARDED, kUnit));
  EXPECT_FALSE(ads().IsReady(AdFormat::INTERSTITIAL, kUnit));
}

TEST_F(AdMediationTest, LoadBeforeInitialisationFailsOnALaterFrame) {
  ads().Load(AdFormat::INTERSTITIAL, kUnit);
  EXPECT_TRUE(log.empty());
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial:loadFailed 1"}));
}

// Each show request ends in exactly one hidden or display-failed event, whatever the outcome.
TEST_F(AdMediationTest, EveryShowIsAnsweredExactlyOnce) {
  struct Case {
    AdShowOutcome outcome;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {AdShowOutcome::WATCH, {"rewarded:displayed", "rewarded:reward", "rewarded:hidden"}},
      {AdShowOutcome::WATCH_LATE_REWARD, {"rewarded:displayed", "rewarded:hidden", "rewarded:reward"}},
      {AdShowOutcome::CLOSE_EARLY, {"rewarded:displayed", "rewarded:hidden"}},
      {AdShowOutcome::FAIL, {"rewarded:displayFailed 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.outcome));
    ads().Reset();
    settings.shows = {c.outcome};
    SetUp();
    Init();
    LoadRewarded();
    ads().Show(AdFormat::REWARDED, kUnit, "revive");
    EXPECT_TRUE(log.empty()) << "nothing is answered inside the call";
    RunOut();
    EXPECT_EQ(log, c.events);
    EXPECT_FALSE(ads().IsReady(AdFormat::REWARDED, kUnit)) << "a shown ad is used up";
    EXPECT_EQ(ads().shown(), nullptr);
    log.clear();
  }
}

TEST_F(AdMediationTest, ShowsThatCannotPlayFailWithTheirReason) {
  ads().Show(AdFormat::REWARDED, kUnit, "x");  // before initialisation
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayFailed 1"}));
  Init();
  log.clear();
  ads().Show(AdFormat::REWARDED, kUnit, "x");  // nothing loaded
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayFailed 2"}));

  log.clear();
  ads().Load(AdFormat::INTERSTITIAL, kUnit);
  LoadRewarded();
  ads().Show(AdFormat::REWARDED, kUnit, "a");
  ads().Show(AdFormat::INTERSTITIAL, kUnit, "b");  // another ad is on screen
  RunOut();
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayed", "interstitial:displayFailed 3", "rewarded:reward",
                                           "rewarded:hidden"}));
  EXPECT_TRUE(ads().IsReady(AdFormat::INTERSTITIAL, kUnit)) << "the refused ad stays loaded";
}

TEST_F(AdMediationTest, ThePlayerEndsAShownAdWithTheKeys) {
  struct Case {
    engine::Key key;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {engine::Key::RETURN, {"rewarded:displayed", "rewarded:reward", "rewarded:hidden"}},
      {engine::Key::ESCAPE, {"rewarded:displayed", "rewarded:hidden"}},
      {engine::Key::F, {"rewarded:displayed", "rewarded:displayFailed 4"}},
  };
  for (const Case& c : cases) {
    ads().Reset();
    SetUp();
    settings.show = AdShowOutcome::PLAYER;
    settings.showSeconds = 30.0;
    Init();
    LoadRewarded();
    ads().Show(AdFormat::REWARDED, kUnit, "revive");
    Step(5);
    ASSERT_NE(ads().shown(), nullptr);
    EXPECT_EQ(ads().shown()->SecondsLeft(engine::ServiceQueue::Now()), 30);
    engine::ScriptedInput::KeyPress(engine::Time::frameCount() + 1, c.key);
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, {500, 500});
    // The game under the ad sees neither the key nor the pointer.
    struct Watcher : engine::Behaviour {
      bool sawInput = false;
      void Update() override {
        sawInput |= engine::Input::GetKeyDown(engine::Key::ESCAPE) || engine::Input::GetKeyDown(engine::Key::RETURN) ||
                    engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
      }
    };
    auto* watcher = engine::GameObject::Create("game")->AddComponent<Watcher>();
    Step(5);
    EXPECT_FALSE(watcher->sawInput);
    EXPECT_EQ(ads().shown(), nullptr);
    EXPECT_EQ(log, c.events);
    log.clear();
  }
  // Left alone, the countdown's end counts as watched.
  LoadRewarded();
  ads().Show(AdFormat::REWARDED, kUnit, "revive");
  Step(30 * 60 + 5);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayed", "rewarded:reward", "rewarded:hidden"}));
}

TEST_F(AdMediationTest, BannerIsCreatedHiddenAndShowsAndHides) {
  ads().CreateBanner("banner", engine::BannerPosition::BOTTOM_CENTER);
  EXPECT_EQ(ads().banner("banner"), nullptr) << "no banner before initialisation";
  Init();
  ads().CreateBanner("banner", engine::BannerPosition::BOTTOM_CENTER);
  ASSERT_NE(ads().banner("banner"), nullptr);
  EXPECT_FALSE(ads().AnyBannerVisible());
  ads().ShowBanner("banner");
  EXPECT_TRUE(ads().banner("banner")->visible);
  ads().HideBanner("banner");
  EXPECT_FALSE(ads().AnyBannerVisible());
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "ShowBanner"), 1);
  EXPECT_EQ(engine::ServiceRecord::Count("ads", "HideBanner"), 1);
}

}  // namespace
