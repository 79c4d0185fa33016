// The application controller's persistent object with the ad adapter and the facade, over the ad stand-in,
// with a frozen wall clock the tests move by hand.
#pragma once

#include <atomic>

#include "data/counter.h"
#include "engine/core/game_object.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/time/clock.h"
#include "services/ads_adapter.h"
#include "services/ads_manager.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class AdsTest : public EngineTest {
 protected:
  static constexpr int64_t kStart = 1798624800;  // the frozen wall clock at Init

  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixed(kStart);
    counter.values.levelDistanceFactor = Quarno::Counter::defaultLevelDistanceFactor;
    sdk.initDelay = 0.0;
    sdk.loadLatency = 0.0;
    sdk.showSeconds = 1.0;
  }
  void TearDown() override {
    engine::RemoteConfig::Get().JoinWorker();
    EngineTest::TearDown();
  }
  // Builds the persistent object and runs Init; the SDK is initialised and both ads loaded after it.
  void Start() {
    engine::AdMediation::Get().Configure(sdk);
    object = engine::GameObject::Create("MainController");
    adapter = object->AddComponent<Quarno::Services::AdsAdapter>();
    manager = object->AddComponent<Quarno::Services::AdsManager>();
    manager->ads = adapter;
    manager->counter = &counter;
    manager->Init();
    engine::RemoteConfig::Get().JoinWorker();
    Step(3);
  }
  void Shift(int64_t seconds) { engine::Clock::Shift(seconds); }

  // Requests a rewarded video and plays frames until it is over; returns every answer the callback got.
  std::vector<bool> Rewarded(const std::string& placement = "revive", int frames = 180) {
    std::vector<bool> answers;
    manager->ShowRewardedVideo(placement, [&answers](bool r) { answers.push_back(r); });
    Step(frames);
    return answers;
  }
  std::vector<bool> Interstitial(const std::string& placement = "store", int frames = 180) {
    std::vector<bool> answers;
    manager->ShowInterstitial(placement, [&answers](bool r) { answers.push_back(r); });
    Step(frames);
    return answers;
  }

  engine::AdMediationSettings sdk;
  engine::GameObject* object = nullptr;
  Quarno::Services::AdsAdapter* adapter = nullptr;
  Quarno::Services::AdsManager* manager = nullptr;
  Quarno::Counter counter;
  int32_t factor() const { return counter.LevelDistanceFactor(); }
};

}  // namespace testing_support
