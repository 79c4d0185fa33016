#include "engine/services/ad_mediation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_record.h"

namespace engine {
namespace {
constexpr const char* kService = "ads";

std::string Describe(AdFormat f, const std::string& unit) { return std::string(ToString(f)) + " unit=" + unit; }

AdError Error(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NO_FILL: return {code, "no fill"};
    case AdErrorCode::NOT_INITIALIZED: return {code, "SDK not initialised"};
    case AdErrorCode::NOT_READY: return {code, "no ad loaded"};
    case AdErrorCode::ALREADY_SHOWING: return {code, "another ad is on screen"};
    case AdErrorCode::DISPLAY_FAILED: return {code, "the ad could not be displayed"};
    case AdErrorCode::NONE: break;
  }
  return {code, ""};
}
}  // namespace

int ShownAd::SecondsLeft(double now) const { return std::max(0, static_cast<int>(std::ceil(endsAt - now - 1e-9))); }

AdMediation& AdMediation::Get() {
  static AdMediation* mediation = new AdMediation();
  return *mediation;
}

void AdMediation::Configure(const AdMediationSettings& settings) {
  settings_ = settings;
  loadScript_[0].assign(settings.interstitialLoads.begin(), settings.interstitialLoads.end());
  loadScript_[1].assign(settings.rewardedLoads.begin(), settings.rewardedLoads.end());
  showScript_.assign(settings.shows.begin(), settings.shows.end());
  random_.seed(settings.seed);
}

void AdMediation::Deliver(const char* name, const std::string& detail, std::function<void()> raise, double delay) {
  const uint64_t generation = generation_;
  ServiceQueue::Post(
      [this, generation, name, detail, raise = std::move(raise)] {
        if (generation != generation_) return;
        ServiceRecord::Add(kService, name, detail);
        raise();
      },
      delay);
}

void AdMediation::SetSdkKey(const std::string& key) {
  ServiceRecord::Add(kService, "SetSdkKey", key.empty() ? "(empty)" : "(set)");
  sdkKey_ = key;
}

void AdMediation::Initialize() {
  ServiceRecord::Add(kService, "Initialize");
  if (initStarted_) return;
  if (sdkKey_.empty()) {
    Log::Error("ads: no SDK key is set; the mediation SDK stays uninitialised");
    return;
  }
  initStarted_ = true;
  if (settings_.init == AdInitMode::NEVER) return;
  Deliver("onInitialized", "", [this] {
    initialized_ = true;
    onInitialized.Raise();
  }, settings_.initDelay);
}

void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
  const std::string detail = Describe(format, adUnitId);
  ServiceRecord::Add(kService, "Load", detail);
  const int i = Index(format);
  if (!initialized_) {
    Deliver("onLoadFailed", detail + " NOT_INITIALIZED", [this, format, adUnitId] {
      Events(format).onLoadFailed.Raise(adUnitId, Error(AdErrorCode::NOT_INITIALIZED));
    });
    return;
  }
  AdLoadOutcome outcome;
  if (!loadScript_[i].empty()) {
    outcome = loadScript_[i].front();
    loadScript_[i].pop_front();
  } else {
    outcome = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate ? AdLoadOutcome::FILL
                                                                                             : AdLoadOutcome::NO_FILL;
  }
  if (outcome == AdLoadOutcome::FILL) {
    Deliver("onLoaded", detail, [this, format, adUnitId] {
      ready_[Index(format)][adUnitId] = true;
      Events(format).onLoaded.Raise(adUnitId);
    }, settings_.loadLatency);
  } else {
    Deliver("onLoadFailed", detail + " NO_FILL", [this, format, adUnitId] {
      Events(format).onLoadFailed.Raise(adUnitId, Error(AdErrorCode::NO_FILL));
    }, settings_.loadLatency);
  }
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
  const auto& ready = ready_[Index(format)];
  auto it = ready.find(adUnitId);
  return it != ready.end() && it->second;
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  const std::string detail = Describe(format, adUnitId) + " placement=" + placement;
  ServiceRecord::Add(kService, "Show", detail);
  auto fail = [&](AdErrorCode code) {
    Deliver("onDisplayFailed", detail + " " + Error(code).message, [this, format, adUnitId, code] {
      Events(format).onDisplayFailed.Raise(adUnitId, Error(code));
    });
  };
  if (!initialized_) return fail(AdErrorCode::NOT_INITIALIZED);
  if (shown_) return fail(AdErrorCode::ALREADY_SHOWING);
  if (!IsReady(format, adUnitId)) return fail(AdErrorCode::NOT_READY);
  ready_[Index(format)][adUnitId] = false;  // a shown ad is used up

  AdShowOutcome outcome = settings_.show;
  if (!showScript_.empty()) {
    outcome = showScript_.front();
    showScript_.pop_front();
  }
  if (outcome == AdShowOutcome::FAIL) return fail(AdErrorCode::DISPLAY_FAILED);

  const double now = ServiceQueue::Now();
  const double length = outcome == AdShowOutcome::CLOSE_EARLY ? settings_.showSeconds * 0.5 : settings_.showSeconds;
  shown_ = ShownAd{format, adUnitId, placement, outcome, now, now + std::max(0.0, length)};
  Deliver("onDisplayed", detail, [this, format, adUnitId] { Events(format).onDisplayed.Raise(adUnitId); });
}

void AdMediation::End(AdShowOutcome how) {
  if (!shown_) return;
  const ShownAd ad = *shown_;
  shown_.reset();
  const std::string detail = Describe(ad.format, ad.adUnitId) + " placement=" + ad.placement;
  AdEvents* events = &Events(ad.format);
  const std::string unit = ad.adUnitId;
  const bool rewarded = ad.format == AdFormat::REWARDED;
  switch (how) {
    case AdShowOutcome::PLAYER:
    case AdShowOutcome::WATCH:
      if (rewarded) Deliver("onRewardReceived", detail, [events, unit] { events->onRewardReceived.Raise(unit); });
      Deliver("onHidden", detail, [events, unit] { events->onHidden.Raise(unit); });
      break;
    case AdShowOutcome::WATCH_LATE_REWARD:
      Deliver("onHidden", detail, [this, events, unit, detail, rewarded] {
        events->onHidden.Raise(unit);
        if (rewarded) Deliver("onRewardReceived", detail, [events, unit] { events->onRewardReceived.Raise(unit); });
      });
      break;
    case AdShowOutcome::CLOSE_EARLY:
      Deliver("onHidden", detail, [events, unit] { events->onHidden.Raise(unit); });
      break;
    case AdShowOutcome::FAIL:
      Deliver("onDisplayFailed", detail + " " + Error(AdErrorCode::DISPLAY_FAILED).message, [events, unit] {
        events->onDisplayFailed.Raise(unit, Error(AdErrorCode::DISPLAY_FAILED));
      });
      break;
  }
}

void AdMediation::FinishShown() {
  if (!shown_) return;
  ServiceRecord::Add(kService, "PlayerFinished");
  End(shown_->outcome == AdShowOutcome::WATCH_LATE_REWARD ? AdShowOutcome::WATCH_LATE_REWARD : AdShowOutcome::WATCH);
}

void AdMediation::CloseShown() {
  if (!shown_) return;
  ServiceRecord::Add(kService, "PlayerClosed");
  End(AdShowOutcome::CLOSE_EARLY);
}

void AdMediation::FailShown() {
  if (!shown_) return;
  ServiceRecord::Add(kService, "PlayerFailed");
  End(AdShowOutcome::FAIL);
}

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  ServiceRecord::Add(kService, "CreateBanner", "unit=" + adUnitId);
  if (!initialized_) {
    Log::Warning("ads: banner created before the SDK was initialised; ignored");
    return;
  }
  banners_[adUnitId] = BannerState{position, false};
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  ServiceRecord::Add(kService, "ShowBanner", "unit=" + adUnitId);
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = true;
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  ServiceRecord::Add(kService, "HideBanner", "unit=" + adUnitId);
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

const BannerState* AdMediation::banner(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it == banners_.end() ? nullptr : &it->second;
}

bool AdMediation::AnyBannerVisible() const {
  for (const auto& [unit, b] : banners_)
    if (b.visible) return true;
  return false;
}

void AdMediation::CaptureInput() {
  finishKey_ = closeKey_ = failKey_ = false;
  if (!shown_) return;
  finishKey_ = Input::GetKeyDown(Key::RETURN);
  closeKey_ = Input::GetKeyDown(Key::ESCAPE);
  failKey_ = Input::GetKeyDown(Key::F);
  Input::Suppress();
}

void AdMediation::Step() {
  if (!shown_) return;
  if (shown_->outcome == AdShowOutcome::PLAYER) {
    const bool finish = finishKey_, close = closeKey_, fail = failKey_;
    finishKey_ = closeKey_ = failKey_ = false;
    if (finish) return FinishShown();
    if (close) return CloseShown();
    if (fail) return FailShown();
  }
  if (ServiceQueue::Now() + 1e-9 >= shown_->endsAt) End(shown_->outcome);
}

void AdMediation::Reset() {
  ++generation_;
  settings_ = AdMediationSettings{};
  Configure(settings_);
  sdkKey_.clear();
  initialized_ = false;
  initStarted_ = false;
  for (auto& e : events_) e = AdEvents{};
  onInitialized.Clear();
  for (auto& r : ready_) r.clear();
  shown_.reset();
  banners_.clear();
}

const char* ToString(AdFormat format) { return format == AdFormat::REWARDED ? "rewarded" : "interstitial"; }

const char* ToString(AdShowOutcome outcome) {
  switch (outcome) {
    case AdShowOutcome::PLAYER: return "player";
    case AdShowOutcome::WATCH: return "watch";
    case AdShowOutcome::WATCH_LATE_REWARD: return "watchLateReward";
    case AdShowOutcome::CLOSE_EARLY: return "close";
    case AdShowOutcome::FAIL: return "fail";
  }
  return "";
}

std::optional<AdShowOutcome> ParseAdShowOutcome(const std::string& text) {
  for (AdShowOutcome o : {AdShowOutcome::PLAYER, AdShowOutcome::WATCH, AdShowOutcome::WATCH_LATE_REWARD,
                          AdShowOutcome::CLOSE_EARLY, AdShowOutcome::FAIL})
    if (text == ToString(o)) return o;
  return std::nullopt;
}

std::optional<AdLoadOutcome> ParseAdLoadOutcome(const std::string& text) {
  if (text == "fill") return AdLoadOutcome::FILL;
  if (text == "noFill") return AdLoadOutcome::NO_FILL;
  return std::nullopt;
}

}  // namespace engine
