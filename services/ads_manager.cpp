#include "services/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/services/analytics.h"
#include "engine/services/service_queue.h"
#include "engine/services/store_review.h"
#include "engine/services/url_opener.h"
#include "framework/storage.h"
#include "services/service_settings.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::AdsManager);

namespace Quarno::Services {

using engine::AnalyticsSink;

namespace {
AdsManager* ins = nullptr;

// The first analytics SDK's predefined names.
constexpr const char* kLevelStart = "level_start";
constexpr const char* kLevelEnd = "level_end";
constexpr const char* kPostScore = "post_score";
constexpr const char* kLogin = "login";
constexpr const char* kLevelUp = "level_up";
constexpr const char* kJoinGroup = "join_group";
constexpr const char* kParamLevel = "level";
constexpr const char* kParamValue = "value";
constexpr const char* kParamScore = "score";
constexpr const char* kParamCharacter = "character";
constexpr const char* kParamGroupId = "group_id";
constexpr const char* kSignUpMethod = "sign_up_method";

const char* KeyName(EventKey key) {
  switch (key) {
    case EventKey::AD: return "AD";
    case EventKey::StartLv: return "StartLv";
    case EventKey::FailLv: return "FailLv";
    case EventKey::PassLv: return "PassLv";
    case EventKey::BestLv: return "BestLv";
    case EventKey::BestScore: return "BestScore";
  }
  return "";
}
}  // namespace

std::string AdsManager::analyticsKey = ServiceSettings::kDefaultAnalyticsKey;

AdsManager* AdsManager::Ins() { return ins; }

void AdsManager::Awake() { ins = this; }

void AdsManager::OnDestroy() {
  if (ins == this) ins = nullptr;
  ReleaseCounter();
}

void AdsManager::ReleaseCounter() {
  counter = nullptr;
  std::lock_guard lock(remote_->counterMutex);
  remote_->counter = nullptr;
}

void AdsManager::Init() {
  rated = Storage::GetInt("qn.rate") == 1;

  analyticsKey = ServiceSettings::Get(ServiceSettings::kAnalyticsKey, ServiceSettings::kDefaultAnalyticsKey);
  AnalyticsSink& second = AnalyticsSink::Second();
  second.SetSetting("crashReporting", int64_t{1});
  second.SetSetting("logging", int64_t{1});
  second.SetSetting("logLevel", std::string("verbose"));
  second.SetSetting("messaging", int64_t{1});
  second.SetSetting("logging", int64_t{0});
  second.SetSetting(engine::AnalyticsSettings::kApiKey, analyticsKey);
  second.SetSetting(engine::AnalyticsSettings::kVersionName,
                    ServiceSettings::Get(ServiceSettings::kVersionName, ServiceSettings::kDefaultVersionName));

  if (engine::UrlOpener::Address(ServiceSettings::kSocialPage).empty())
    engine::UrlOpener::SetAddress(ServiceSettings::kSocialPage, ServiceSettings::kDefaultSocialPage);

  StartRemoteConfig();

  inited = true;
  if (ads) ads->Init();
}

/* ADS */

void AdsManager::ShowRewardedVideo(const std::string& placement, Callback callback) {
  lastPlacement = placement;
  if (ads) {
    ads->ShowRewardVideoAd(placement, std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

void AdsManager::ShowInterstitial(const std::string& placement, Callback callback) {
  if (inited && ads) {
    ads->ShowInterstitial(placement, std::move(callback));
  } else if (callback) {
    callback(true);
  }
}

void AdsManager::ShowFailInterstitial(Callback callback) { ShowInterstitial("failLv", std::move(callback)); }

void AdsManager::ShowBanner() {
  if (inited && ads) ads->ShowBanner();
}

void AdsManager::HideBanner() {
  if (inited && ads) ads->HideBanner();
}

/* ANALYTICS */

void AdsManager::AfEvent(const std::string& name, const std::string& key) {
  AnalyticsSink::Second().LogEvent(name, {{key, std::string("1")}});
}

void AdsManager::AfStartLevel(int level, int tries) {
  AnalyticsSink::First().LogEvent(kLevelStart, {{kParamLevel, int64_t{level}}, {kParamValue, int64_t{tries}}});
}

void AdsManager::AfPassLevel(int level, int tries) {
  AnalyticsSink::First().LogEvent(kLevelEnd, {{kParamLevel, int64_t{level}}, {kParamValue, int64_t{tries}}});
}

void AdsManager::AfFailLevel(int level, int tries) {
  AnalyticsSink::First().LogEvent("lvFail", {{kParamLevel, int64_t{level}}, {kParamValue, int64_t{tries}}});
}

void AdsManager::HighestScore(int score) {
  AnalyticsSink::First().LogEvent(kPostScore, {{kParamScore, int64_t{score}}});
}

void AdsManager::AnalyticsLogin() { AnalyticsSink::First().LogEvent(kLogin); }

void AdsManager::HighestLevel(int level) {
  AnalyticsSink::First().LogEvent(kLevelUp, {{kParamLevel, int64_t{level}}});
}

void AdsManager::EventLog(EventKey key, const std::string& name, const std::string& value) {
  AnalyticsSink::First().LogEvent(KeyName(key), {{name, value}});
}

void AdsManager::SampleLevelUpEvent() {
  AnalyticsSink::First().LogEvent(
      kLevelUp, {{kParamLevel, int64_t{5}}, {kParamCharacter, std::string("hero")}, {"hit_accuracy", 3.14}});
}

void AdsManager::SampleGroupJoinEvent() {
  AnalyticsSink::First().LogEvent(kJoinGroup, {{kParamGroupId, std::string("team")}});
}

void AdsManager::SamplePostScoreEvent() {
  AnalyticsSink::First().LogEvent(kPostScore, {{kParamScore, int64_t{42}}});
}

/* PLATFORM */

void AdsManager::OpenFacebook() { engine::UrlOpener::Open(ServiceSettings::kSocialPage); }

void AdsManager::Rate() { ReviewRoutine(); }

void AdsManager::AutoRate() {
  if (rated) return;
  rated = true;
  Storage::SetInt("qn.rate", 1);
  Storage::Save();
  ReviewRoutine();
}

void AdsManager::VipAccess() {
  Storage::SetInt("qn.vip", 1);
  Storage::Save();
  HideBanner();
}

bool AdsManager::IsAttOpened() const { return Storage::GetInt("_pelkoAtt") == 1; }

void AdsManager::SetAttOpened(bool opened) { Storage::SetBool("_pelkoAtt", opened); }

void AdsManager::ReviewRoutine() {
  engine::StoreReview::Get().RequestReviewFlow([](const engine::ReviewRequestResult& request) {
    if (!request.ok) {
      engine::Log::Info("requestFlowOperation:" + std::to_string(request.errorCode));
      return;
    }
    engine::StoreReview::Get().LaunchReviewFlow(request.info, [](int error) {
      if (error == 0) engine::Log::Info("open review over !");
    });
  });
}

/* REMOTE CONFIGURATION */

int32_t AdsManager::LevelDistanceFrom(std::optional<int64_t> value) {
  if (!value || *value < 1 || *value > kMaxLevelDistance) return kDefaultLevelDistance;
  return static_cast<int32_t>(*value);
}

void AdsManager::StartRemoteConfig() {
  {
    std::lock_guard lock(remote_->counterMutex);
    remote_->counter = counter;
  }
  std::shared_ptr<RemoteState> state = remote_;
  engine::Ref<AdsManager> self(this);
  engine::RemoteConfig::Get().CheckDependencies(
      [state, self](engine::DependencyStatus status) { OnDependencyChecked(state, self, status); });
}

// Worker thread: touches only the shared state, thread-safe services and the atomic factor.
void AdsManager::OnDependencyChecked(const std::shared_ptr<RemoteState>& state, engine::Ref<AdsManager> self,
                                     engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::AVAILABLE) return;
  SetupAnalytics(state, self);
}

void AdsManager::SetupAnalytics(const std::shared_ptr<RemoteState>& state, engine::Ref<AdsManager> self) {
  state->configApp.store(true);

  AnalyticsSink& first = AnalyticsSink::First();
  first.SetSetting(engine::AnalyticsSettings::kCollectionEnabled, int64_t{1});
  first.SetUserProperty(kSignUpMethod, "Google");
  first.SetSetting(engine::AnalyticsSettings::kSessionTimeoutSeconds, int64_t{30 * 60});
  state->analyticsReady.store(true);

  engine::RemoteConfig& config = engine::RemoteConfig::Get();
  config.SetDefaults({{kLevelDistanceKey, kDefaultLevelDistance}}, [self] {
    if (AdsManager* m = self.Get()) m->OnDefaultsSet();
  });

  // This start uses the value activated at an earlier start (or the default), never this start's fetch.
  const std::optional<int64_t> value = config.GetLong(kLevelDistanceKey);
  const int32_t factor = LevelDistanceFrom(value);
  if (value && *value != factor)
    engine::Log::Warning("remote config: " + std::string(kLevelDistanceKey) + " = " + std::to_string(*value) +
                         " is not a usable run length; using " + std::to_string(factor));
  std::lock_guard lock(state->counterMutex);
  if (state->counter) state->counter->SetLevelDistanceFactor(factor);
}

void AdsManager::OnDefaultsSet() {
  configDefaultsSet = true;
  FetchDataAsync();
}

void AdsManager::FetchDataAsync() {
  engine::Ref<AdsManager> self(this);
  engine::RemoteConfig::Get().Fetch(0, [self] {
    if (AdsManager* m = self.Get()) m->FetchComplete();
  });
}

void AdsManager::FetchComplete() {
  engine::RemoteConfig& config = engine::RemoteConfig::Get();
  switch (config.lastFetchStatus()) {
    case engine::FetchStatus::FAILURE:
      (void)config.lastFetchFailureReason();
      return;
    case engine::FetchStatus::SUCCESS:
      config.Activate([](bool) {});
      return;
    default:
      return;
  }
}

}  // namespace Quarno::Services
