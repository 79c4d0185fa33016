// Stand-in for the ad mediation SDK: SDK key and initialisation, interstitials and rewarded videos (load, ask
// ready, show) and one banner per ad unit. Every outcome is configurable (latency, fill rate or a scripted list,
// how a shown ad ends), every event is delivered on the main thread on a later frame, and every load and show
// request is answered exactly once. On the desktop a shown ad is a full-screen placeholder with a countdown:
// Return finishes it, Escape closes it early, F makes the display fail.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

// The full-screen ad formats.
enum class AdFormat { INTERSTITIAL, REWARDED };

// What a load request brings.
enum class AdLoadOutcome { FILL, NO_FILL };

// How a shown ad ends. PLAYER: the desktop player decides with the keys (the countdown's end counts as watched).
// WATCH_LATE_REWARD: watched, but the reward event arrives one frame after the close.
enum class AdShowOutcome { PLAYER, WATCH, WATCH_LATE_REWARD, CLOSE_EARLY, FAIL };

enum class AdInitMode { SUCCESS, NEVER };

enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

// Why a load or a show failed.
enum class AdErrorCode { NONE = 0, NO_FILL = 204, NOT_INITIALIZED = 1, NOT_READY = 2, ALREADY_SHOWING = 3, DISPLAY_FAILED = 4 };

struct AdError {
  AdErrorCode code = AdErrorCode::NONE;
  std::string message;
};

// How the stand-in behaves; from services.json, a test or code.
struct AdMediationSettings {
  AdInitMode init = AdInitMode::SUCCESS;
  double initDelay = 0.5;   // seconds from Initialize to the initialised event
  double loadLatency = 1.0; // seconds from Load to its answer
  double fillRate = 1.0;    // chance, 0..1, that a load without a scripted outcome fills
  std::vector<AdLoadOutcome> interstitialLoads;  // scripted load outcomes, used first, in order
  std::vector<AdLoadOutcome> rewardedLoads;
  AdShowOutcome show = AdShowOutcome::WATCH;     // how a shown ad ends when no scripted outcome is left
  std::vector<AdShowOutcome> shows;              // scripted show outcomes, used first, in order
  double showSeconds = 5.0;                      // length of a shown ad (the placeholder's countdown)
  uint64_t seed = 1;                             // fill-rate draws
};

// The events of one full-screen format; the string is the ad unit id.
struct AdEvents {
  Event<const std::string&> onLoaded;
  Event<const std::string&, const AdError&> onLoadFailed;
  Event<const std::string&> onDisplayed;
  Event<const std::string&, const AdError&> onDisplayFailed;
  Event<const std::string&> onClicked;
  Event<const std::string&> onRewardReceived;  // rewarded videos only
  Event<const std::string&> onHidden;
};

// The ad on screen.
struct ShownAd {
  AdFormat format = AdFormat::INTERSTITIAL;
  std::string adUnitId;
  std::string placement;
  AdShowOutcome outcome = AdShowOutcome::WATCH;
  double startedAt = 0.0;
  double endsAt = 0.0;  // services-clock time the countdown ends
  // Whole seconds left on the countdown at services time `now`.
  int SecondsLeft(double now) const;
};

// A banner's state.
struct BannerState {
  BannerPosition position = BannerPosition::BOTTOM_CENTER;
  bool visible = false;
};

// The mediation SDK stand-in (one per process). Main thread only.
class AdMediation {
 public:
  static AdMediation& Get();

  /* CONFIGURATION */
  void Configure(const AdMediationSettings& settings);
  const AdMediationSettings& settings() const { return settings_; }

  /* SDK */
  void SetSdkKey(const std::string& key);
  const std::string& sdkKey() const { return sdkKey_; }
  // Starts initialisation: onInitialized follows after initDelay, or never (init NEVER, or no SDK key).
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  Event<> onInitialized;

  /* FULL-SCREEN ADS */
  AdEvents& Events(AdFormat format) { return events_[Index(format)]; }
  // Requests one ad; answered by exactly one onLoaded or onLoadFailed.
  void Load(AdFormat format, const std::string& adUnitId);
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  // Shows the loaded ad; answered by exactly one onHidden or onDisplayFailed (onDisplayed and, for a watched
  // rewarded video, onRewardReceived come in between).
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
  // The ad on screen, or null.
  const ShownAd* shown() const { return shown_ ? &*shown_ : nullptr; }
  // The player's decisions on the ad on screen (the placeholder's keys; tests).
  void FinishShown();
  void CloseShown();
  void FailShown();

  /* BANNER */
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  // The banner of that unit, or null when none was created.
  const BannerState* banner(const std::string& adUnitId) const;
  // True when some banner is visible.
  bool AnyBannerVisible() const;
  const std::map<std::string, BannerState>& banners() const { return banners_; }

  /* MAIN LOOP */
  // Frame start: reads the placeholder's keys and ends a shown ad whose time is up.
  void Step();
  // Frame start, before the UI reads input: while an ad covers the screen it takes the frame's keys for
  // itself and the game sees no key or pointer.
  void CaptureInput();
  // Back to a fresh, uninitialised SDK with default settings and no subscribers (tests).
  void Reset();

 private:
  static int Index(AdFormat f) { return f == AdFormat::REWARDED ? 1 : 0; }
  void End(AdShowOutcome how);
  void Deliver(const char* name, const std::string& detail, std::function<void()> raise, double delay = 0.0);

  AdMediationSettings settings_;
  std::deque<AdLoadOutcome> loadScript_[2];
  std::deque<AdShowOutcome> showScript_;
  std::mt19937_64 random_{1};
  std::string sdkKey_;
  bool initialized_ = false;
  bool initStarted_ = false;
  uint64_t generation_ = 0;  // stale deliveries from before a Reset are dropped
  AdEvents events_[2];
  std::map<std::string, bool> ready_[2];  // units holding a loaded ad
  std::optional<ShownAd> shown_;
  bool finishKey_ = false, closeKey_ = false, failKey_ = false;
  std::map<std::string, BannerState> banners_;
};

const char* ToString(AdFormat format);
const char* ToString(AdShowOutcome outcome);
std::optional<AdShowOutcome> ParseAdShowOutcome(const std::string& text);
std::optional<AdLoadOutcome> ParseAdLoadOutcome(const std::string& text);

}  // namespace engine
