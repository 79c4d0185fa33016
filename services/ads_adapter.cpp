#include "services/ads_adapter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/service_queue.h"
#include "services/delayed_call.h"
#include "services/service_settings.h"
#include "services/unix_time.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::AdsAdapter);

namespace Quarno::Services {

using engine::AdFormat;
using engine::AdMediation;

std::string AdsAdapter::sdkKey = ServiceSettings::kDefaultSdkKey;
std::string AdsAdapter::rewardedUnitId = ServiceSettings::kDefaultRewardedUnitId;
std::string AdsAdapter::interstitialUnitId = ServiceSettings::kDefaultInterstitialUnitId;
std::string AdsAdapter::bannerUnitId = ServiceSettings::kDefaultBannerUnitId;

namespace {
// 2^min(6, failures) seconds.
float RetryDelay(int failures) { return static_cast<float>(std::pow(2.0, std::min(6, failures))); }
}  // namespace

void AdsAdapter::Init() {
  sdkKey = ServiceSettings::Get(ServiceSettings::kSdkKey, ServiceSettings::kDefaultSdkKey);
  rewardedUnitId = ServiceSettings::Get(ServiceSettings::kRewardedUnitId, ServiceSettings::kDefaultRewardedUnitId);
  interstitialUnitId =
      ServiceSettings::Get(ServiceSettings::kInterstitialUnitId, ServiceSettings::kDefaultInterstitialUnitId);
  bannerUnitId = ServiceSettings::Get(ServiceSettings::kBannerUnitId, ServiceSettings::kDefaultBannerUnitId);

  inited = false;
  nextInterstitialTime = UnixTime::Now() + 20;
  engine::Log::Info("ads: starting the mediation SDK");
  AdMediation& sdk = AdMediation::Get();
  Subscribe();
  sdk.SetSdkKey(sdkKey);
  sdk.Initialize();
}

void AdsAdapter::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  AdMediation& sdk = AdMediation::Get();
  sdk.onInitialized.Subscribe(this, [this] { OnSdkInitialized(); });
  auto& r = sdk.Events(AdFormat::REWARDED);
  r.onLoaded.Subscribe(this, [this](const std::string& u) { OnRewardedLoaded(u); });
  r.onLoadFailed.Subscribe(this, [this](const std::string& u, const engine::AdError& e) { OnRewardedLoadFailed(u, e); });
  r.onDisplayed.Subscribe(this, [this](const std::string& u) { OnRewardedDisplayed(u); });
  r.onDisplayFailed.Subscribe(this, [this](const std::string& u, const engine::AdError& e) { OnRewardedDisplayFailed(u, e); });
  r.onRewardReceived.Subscribe(this, [this](const std::string& u) { OnRewardReceived(u); });
  r.onHidden.Subscribe(this, [this](const std::string& u) { OnRewardedHidden(u); });
  auto& i = sdk.Events(AdFormat::INTERSTITIAL);
  i.onLoaded.Subscribe(this, [this](const std::string& u) { OnInterstitialLoaded(u); });
  i.onLoadFailed.Subscribe(this, [this](const std::string& u, const engine::AdError& e) { OnInterstitialLoadFailed(u, e); });
  i.onDisplayFailed.Subscribe(this, [this](const std::string& u, const engine::AdError& e) { OnInterstitialDisplayFailed(u, e); });
  i.onHidden.Subscribe(this, [this](const std::string& u) { OnInterstitialHidden(u); });
}

void AdsAdapter::AnswerReward(bool earned) {
  if (!rewardCallback) return;
  Callback callback = std::move(rewardCallback);
  rewardCallback = nullptr;
  callback(earned);
}

void AdsAdapter::AnswerInterstitial(bool shown) {
  if (!interstitialCallback) return;
  Callback callback = std::move(interstitialCallback);
  interstitialCallback = nullptr;
  callback(shown);
}

void AdsAdapter::ShowRewardVideoAd(const std::string& placement, Callback callback) {
  if (rewardPending()) {
    // The video on screen keeps its callback; this request is answered at once.
    engine::Log::Warning("ads: a rewarded video is already showing; the new request gets false");
    if (callback) callback(false);
    return;
  }
  if (AdMediation::Get().IsReady(AdFormat::REWARDED, rewardedUnitId)) {
    engine::Log::Info("激励视频有填充，调用激励视频");
    nothankCount = 0;
    rewarded = false;
    rewardCallback = callback ? std::move(callback) : Callback([](bool) {});
    ++rewardRequest_;
    AdMediation::Get().Show(AdFormat::REWARDED, rewardedUnitId, placement);
  } else if (callback) {
    callback(false);
  }
}

void AdsAdapter::ShowInterstitial(const std::string& placement, Callback callback) {
  if (interstitialPending()) {
    if (callback) callback(false);
    return;
  }
  if (AdMediation::Get().IsReady(AdFormat::INTERSTITIAL, interstitialUnitId) && nextInterstitialTime < UnixTime::Now()) {
    engine::Log::Info("插屏有填充，调用插屏");
    interstitialCallback = callback ? std::move(callback) : Callback([](bool) {});
    AdMediation::Get().Show(AdFormat::INTERSTITIAL, interstitialUnitId, placement);
  } else if (callback) {
    callback(false);
  }
}

void AdsAdapter::ShowNothankIntAd(Callback callback) {
  nothankCount += 1;
  if (nothankCount > 1) {
    nothankCount = 0;
    ShowInterstitial("nothank", std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

void AdsAdapter::ShowBanner() {
  engine::Log::Info("显示banner广告！");
  if (inited) AdMediation::Get().ShowBanner(bannerUnitId);
}

void AdsAdapter::HideBanner() {
  engine::Log::Info("隐藏banner广告！");
  if (inited) AdMediation::Get().HideBanner(bannerUnitId);
}

void AdsAdapter::LoadRewardedAd() { AdMediation::Get().Load(AdFormat::REWARDED, rewardedUnitId); }
void AdsAdapter::LoadInterstitial() { AdMediation::Get().Load(AdFormat::INTERSTITIAL, interstitialUnitId); }

void AdsAdapter::LoadBanner() {
  AdMediation::Get().CreateBanner(bannerUnitId, engine::BannerPosition::BOTTOM_CENTER);
  AdMediation::Get().HideBanner(bannerUnitId);
}

void AdsAdapter::OnSdkInitialized() {
  inited = true;
  nothankCount = 0;
  LoadInterstitial();
  LoadRewardedAd();
  LoadBanner();
}

void AdsAdapter::OnRewardedLoaded(const std::string&) { rewardedLoadFailures = 0; }

void AdsAdapter::OnRewardedLoadFailed(const std::string&, const engine::AdError&) {
  rewardedLoadFailures += 1;
  DelayedCall::Run(this, RetryDelay(rewardedLoadFailures), [this] { LoadRewardedAd(); });
}

void AdsAdapter::OnRewardedDisplayed(const std::string&) { rewardedShowing = true; }

void AdsAdapter::OnRewardedDisplayFailed(const std::string&, const engine::AdError&) {
  rewardedShowing = false;
  LoadRewardedAd();
  AnswerReward(rewarded);
}

void AdsAdapter::OnRewardReceived(const std::string&) {
  rewarded = true;
  // A reward arriving just after the close still pays the request that is waiting for it.
  if (!rewardedShowing) AnswerReward(true);
}

void AdsAdapter::OnRewardedHidden(const std::string&) {
  rewardedShowing = false;
  nextInterstitialTime = UnixTime::Now() + 30;
  if (rewarded) {
    AnswerReward(true);
  } else {
    // The reward event may still follow the close: wait for it briefly, then answer false.
    const uint64_t request = rewardRequest_;
    engine::Ref<AdsAdapter> self(this);
    engine::ServiceQueue::Post([self, request] {
      if (self && self->rewardRequest_ == request) self->AnswerReward(self->rewarded);
    }, kLateRewardGraceSeconds);
  }
  LoadRewardedAd();
}

void AdsAdapter::OnInterstitialLoaded(const std::string&) { interstitialLoadFailures = 0; }

void AdsAdapter::OnInterstitialLoadFailed(const std::string&, const engine::AdError&) {
  interstitialLoadFailures += 1;
  DelayedCall::Run(this, RetryDelay(interstitialLoadFailures), [this] { LoadInterstitial(); });
}

void AdsAdapter::OnInterstitialDisplayFailed(const std::string&, const engine::AdError&) {
  AnswerInterstitial(false);
  LoadInterstitial();
}

void AdsAdapter::OnInterstitialHidden(const std::string&) {
  AnswerInterstitial(true);
  nextInterstitialTime = UnixTime::Now() + 20;
  LoadInterstitial();
}

}  // namespace Quarno::Services
