// The game's service settings: SDK key, ad unit ids, the second analytics SDK's API key, the version name and
// the social page's address. Each is read at start from services.json's "settings" (engine/services) and falls
// back to the built-in value here.
#pragma once

#include <string>

namespace Quarno::Services {

// Setting names and built-in values.
struct ServiceSettings {
  static constexpr const char* kSdkKey = "sdkKey";
  static constexpr const char* kRewardedUnitId = "rewardedUnitId";
  static constexpr const char* kInterstitialUnitId = "interstitialUnitId";
  static constexpr const char* kBannerUnitId = "bannerUnitId";
  static constexpr const char* kAnalyticsKey = "analyticsKey";
  static constexpr const char* kVersionName = "versionName";
  static constexpr const char* kSocialPage = "socialPage";

  // Built-in values of this desktop build (placeholders for the stand-in services).
  static constexpr const char* kDefaultSdkKey =
      "slopemerge-desktop-stand-in-sdk-key_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  static constexpr const char* kDefaultRewardedUnitId = "5106e0c0ffee0001";
  static constexpr const char* kDefaultInterstitialUnitId = "5106e0c0ffee0002";
  static constexpr const char* kDefaultBannerUnitId = "5106e0c0ffee0003";
  static constexpr const char* kDefaultAnalyticsKey = "SLOPEMERGE0DESKTOP00";
  static constexpr const char* kDefaultVersionName = "1.0";
  static constexpr const char* kDefaultSocialPage = "https://www.example.com/slopemerge";

  // The setting's value from services.json, else `builtIn`.
  static std::string Get(const char* name, const char* builtIn);
};

}  // namespace Quarno::Services
