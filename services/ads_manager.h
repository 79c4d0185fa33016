// AdsManager: the one place through which the game shows ads, reports analytics, reads its remote value
// ("config_lvdis", the run-length factor), opens the social page and starts the store review. A component on
// the application controller's persistent object, next to the AdsAdapter it forwards ad requests to.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "data/counter.h"
#include "engine/services/remote_config.h"
#include "services/ads_adapter.h"

namespace Quarno::Services {

// Keys of EventLog: the first analytics SDK's event is named after the member.
enum class EventKey { AD = 0, StartLv = 1, FailLv = 2, PassLv = 3, BestLv = 4, BestScore = 5 };

// The ad and analytics facade.
class AdsManager : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool)>;

  static constexpr const char* kLevelDistanceKey = "config_lvdis";
  static constexpr int32_t kDefaultLevelDistance = Counter::defaultLevelDistanceFactor;
  // Remote values outside 1..kMaxLevelDistance are not a usable run-length factor; the default applies.
  static constexpr int64_t kMaxLevelDistance = Counter::maxLevelDistanceFactor;

  // The component, once created.
  static AdsManager* Ins();
  // The second analytics SDK's API key (a setting; read when Init runs).
  static std::string analyticsKey;

  /* STATE */
  engine::Ref<AdsAdapter> ads;
  bool inited = false;            // the mediation start-up was requested
  bool configDefaultsSet = false;
  std::string lastPlacement;      // placement of the last rewarded-video request
  bool moreGameShown = false;
  bool rated = false;
  // The run progress whose level-distance factor the remote value sets (the application controller's, alive
  // for the whole process); set before Init. Written from the remote-config worker thread.
  Counter* counter = nullptr;
  // Stops the worker thread from writing into `counter` (its owner calls it before freeing it); waits for a
  // write under way.
  void ReleaseCounter();

  bool analyticsReady() const { return remote_->analyticsReady.load(); }
  // The remote-configuration client's default app object was taken.
  bool configApp() const { return remote_->configApp.load(); }

  /* LIFE CYCLE */
  void Awake() override;
  void OnDestroy() override;
  // Reads the rated flag, builds the second analytics SDK, starts the remote-config chain, starts the ads.
  void Init();

  /* ADS */
  void ShowRewardedVideo(const std::string& placement, Callback callback);
  void ShowInterstitial(const std::string& placement, Callback callback);
  void ShowFailInterstitial(Callback callback);
  void ShowBanner();
  void HideBanner();
  bool IsReadyRewardedVideo() const { return true; }
  void ShowDLVideo(int, int) {}
  void HideDLVideo() {}
  void FillInterstitialAd() {}

  /* ANALYTICS */
  // Second SDK: event `name` with one parameter `key` = "1".
  void AfEvent(const std::string& name, const std::string& key);
  void AfStartLevel(int level, int tries);
  void AfPassLevel(int level, int tries);
  void AfFailLevel(int level, int tries);
  void HighestScore(int score);
  void AnalyticsLogin();
  void HighestLevel(int level);
  void EventLog(EventKey key, const std::string& name, const std::string& value);
  void SampleLevelUpEvent();
  void SampleGroupJoinEvent();
  void SamplePostScoreEvent();

  /* PLATFORM */
  void OpenFacebook();
  void Rate();
  void AutoRate();
  void VipAccess();
  int GetRank() const { return 0; }
  bool IsAttOpened() const;
  void SetAttOpened(bool opened);
  void ShowMoreGame() { moreGameShown = true; }
  bool HasShowMoreGame() const { return moreGameShown; }
  void ShowLeaderboard() {}
  void UploadScore(int, int) {}
  void SetVibrator() {}
  void OpenApplication(const std::string&, const std::string&) {}

  /* REMOTE CONFIGURATION (steps of the start-up chain) */
  void StartRemoteConfig();
  void OnDefaultsSet();
  void FetchDataAsync();
  void FetchComplete();

  // The run-length factor a remote value gives: the value when it is a whole number from 1 to
  // kMaxLevelDistance, else the default.
  static int32_t LevelDistanceFrom(std::optional<int64_t> value);

 private:
  // What the worker thread writes; shared so that it outlives this component.
  struct RemoteState {
    std::atomic<bool> analyticsReady{false};
    std::atomic<bool> configApp{false};
    // The run progress the worker writes the factor into; cleared (under the lock) before it goes away.
    std::mutex counterMutex;
    Counter* counter = nullptr;
  };
  static void OnDependencyChecked(const std::shared_ptr<RemoteState>& state, engine::Ref<AdsManager> self,
                                  engine::DependencyStatus status);
  static void SetupAnalytics(const std::shared_ptr<RemoteState>& state, engine::Ref<AdsManager> self);
  void ReviewRoutine();

  std::shared_ptr<RemoteState> remote_ = std::make_shared<RemoteState>();
};

}  // namespace Quarno::Services
