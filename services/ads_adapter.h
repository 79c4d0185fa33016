// AdsAdapter drives the ad mediation SDK for AdsManager: initialises it, keeps one interstitial and one rewarded
// video loaded, retries failed loads after 2, 4, 8, 16, 32 and then 64 s of game time, paces interstitials
// (20 s after start and after an interstitial, 30 s after a rewarded video), shows and hides the bottom banner,
// and turns the SDK's events into the one bool callback the screens expect. Each request is answered exactly once.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/ad_mediation.h"

namespace Quarno::Services {

// The ad mediation adapter, a component on the application controller's persistent object.
class AdsAdapter : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool)>;

  // How long a closed rewarded video without its reward waits for a late reward event before answering false.
  static constexpr double kLateRewardGraceSeconds = 1.0;

  // Build settings, read from the service settings when Init runs.
  static std::string sdkKey;
  static std::string rewardedUnitId;
  static std::string interstitialUnitId;
  static std::string bannerUnitId;

  /* STATE */
  bool inited = false;              // the SDK reported itself initialised
  int nextInterstitialTime = 0;     // UnixTime::Now() before which no interstitial is shown
  Callback rewardCallback;          // the rewarded request waiting for its answer
  Callback interstitialCallback;    // the interstitial request waiting for its answer
  bool rewarded = false;            // the current rewarded video granted its reward
  bool rewardedShowing = false;     // a rewarded video is on screen
  int nothankCount = 0;
  int rewardedLoadFailures = 0;
  int interstitialLoadFailures = 0;

  /* OPERATIONS FOR AdsManager */
  void Init();
  // Shows the loaded rewarded video; `callback` gets true only when the reward was earned. Without a loaded
  // video, or while another rewarded video is waiting for its answer, it gets false at once.
  void ShowRewardVideoAd(const std::string& placement, Callback callback);
  // Shows an interstitial when one is loaded and due; otherwise (or while another is waiting for its answer)
  // `callback` gets false at once. A shown one answers true when it closes, false when it fails.
  void ShowInterstitial(const std::string& placement, Callback callback);
  // Every second call may show a "nothank" interstitial; the others answer false.
  void ShowNothankIntAd(Callback callback);
  void ShowBanner();
  void HideBanner();
  void LoadRewardedAd();
  void LoadInterstitial();
  // Creates the bottom-centre banner, hidden.
  void LoadBanner();
  void InitDLVideo() {}
  void ShowDLVideo(int, int) {}
  void HideDLVideo() {}

  // True while a rewarded request has not been answered yet.
  bool rewardPending() const { return static_cast<bool>(rewardCallback); }
  bool interstitialPending() const { return static_cast<bool>(interstitialCallback); }

  /* SDK EVENT HANDLERS */
  void OnSdkInitialized();
  void OnRewardedLoaded(const std::string& unit);
  void OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error);
  void OnRewardedDisplayed(const std::string& unit);
  void OnRewardedDisplayFailed(const std::string& unit, const engine::AdError& error);
  void OnRewardReceived(const std::string& unit);
  void OnRewardedHidden(const std::string& unit);
  void OnInterstitialLoaded(const std::string& unit);
  void OnInterstitialLoadFailed(const std::string& unit, const engine::AdError& error);
  void OnInterstitialDisplayFailed(const std::string& unit, const engine::AdError& error);
  void OnInterstitialHidden(const std::string& unit);

 private:
  void AnswerReward(bool earned);
  void AnswerInterstitial(bool shown);
  void Subscribe();

  bool subscribed_ = false;
  uint64_t rewardRequest_ = 0;  // numbers the rewarded requests, so a stale grace timer answers nothing
};

}  // namespace Quarno::Services
