#include "engine/services/store_review.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_record.h"

namespace engine {
namespace {
constexpr const char* kService = "review";
}

StoreReview& StoreReview::Get() {
  static StoreReview* review = new StoreReview();
  return *review;
}

void StoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  ServiceRecord::Add(kService, "RequestReviewFlow");
  ReviewRequestResult result;
  result.ok = settings_.requestSucceeds;
  if (result.ok) {
    result.info.id = ++nextInfo_;
  } else {
    result.errorCode = settings_.requestErrorCode;
  }
  const uint64_t generation = generation_;
  ServiceQueue::Post([this, generation, result, done = std::move(done)] {
    if (generation != generation_) return;
    ServiceRecord::Add(kService, "onRequested", result.ok ? "ok" : "error " + std::to_string(result.errorCode));
    if (done) done(result);
  }, settings_.latency);
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(int)> done) {
  ServiceRecord::Add(kService, "LaunchReviewFlow", "info=" + std::to_string(info.id));
  int error = 0;
  if (info.id <= 0 || info.id > nextInfo_ || !settings_.launchSucceeds)
    error = settings_.launchErrorCode != 0 ? settings_.launchErrorCode : -2;
  const uint64_t generation = generation_;
  ServiceQueue::Post([this, generation, error, done = std::move(done)] {
    if (generation != generation_) return;
    if (error == 0) {
      ++launched_;
      Log::Info("review: the store review flow was shown (stand-in)");
    }
    ServiceRecord::Add(kService, "onLaunched", error == 0 ? "ok" : "error " + std::to_string(error));
    if (done) done(error);
  }, settings_.latency);
}

void StoreReview::Reset() {
  ++generation_;
  settings_ = StoreReviewSettings{};
  nextInfo_ = 0;
  launched_ = 0;
}

}  // namespace engine
