// Stand-in for the in-app store review: request the review flow, then launch it with what the request gave.
// Both answer on the main thread on a later frame, with success or a configured error code.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What a successful request hands over for the launch.
struct ReviewInfo {
  int64_t id = 0;
};

// The answer of a review request: ok with its info, or an error code.
struct ReviewRequestResult {
  bool ok = false;
  int errorCode = 0;
  ReviewInfo info;
};

// How the stand-in behaves; from services.json, a test or code.
struct StoreReviewSettings {
  bool requestSucceeds = true;
  int requestErrorCode = -1;
  bool launchSucceeds = true;
  int launchErrorCode = -2;
  double latency = 0.2;  // seconds each step takes
};

// The store review stand-in (one per process). Main thread only.
class StoreReview {
 public:
  static StoreReview& Get();

  void Configure(const StoreReviewSettings& settings) { settings_ = settings; }
  const StoreReviewSettings& settings() const { return settings_; }

  // Requests the review flow; `done` receives the result on a later frame.
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done);
  // Launches the flow with the info of a successful request; `done` receives 0 or an error code. An info
  // that no request gave fails.
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(int errorCode)> done);
  // How many flows were launched successfully.
  int launchedCount() const { return launched_; }

  void Reset();

 private:
  StoreReviewSettings settings_;
  int64_t nextInfo_ = 0;
  int launched_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace engine
