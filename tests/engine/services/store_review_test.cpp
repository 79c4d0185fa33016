#include "engine/services/store_review.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::StoreReview;

class StoreReviewTest : public testing_support::EngineTest {};

TEST_F(StoreReviewTest, RequestThenLaunchAnswerOnLaterFramesWithSuccessOrError) {
  struct Case {
    bool requestOk, launchOk;
    bool expectRequest;
    int expectLaunchError;  // 0 ok; -1 not launched
  };
  for (const Case c : {Case{true, true, true, 0}, Case{true, false, true, -2}, Case{false, true, false, -1}}) {
    SCOPED_TRACE(std::to_string(c.requestOk) + std::to_string(c.launchOk));
    StoreReview::Get().Reset();
    engine::StoreReviewSettings s;
    s.requestSucceeds = c.requestOk;
    s.launchSucceeds = c.launchOk;
    s.latency = 0.1;
    StoreReview::Get().Configure(s);
    std::optional<engine::ReviewRequestResult> request;
    int launchError = -1;
    StoreReview::Get().RequestReviewFlow([&](const engine::ReviewRequestResult& r) {
      request = r;
      if (r.ok) StoreReview::Get().LaunchReviewFlow(r.info, [&](int e) { launchError = e; });
    });
    EXPECT_FALSE(request) << "never answered inside the call";
    Step(30);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ok, c.expectRequest);
    EXPECT_EQ(launchError, c.expectLaunchError);
    EXPECT_EQ(StoreReview::Get().launchedCount(), c.expectLaunchError == 0 ? 1 : 0);
  }
}

TEST_F(StoreReviewTest, LaunchingWithInfoNoRequestGaveFails) {
  int error = 0;
  StoreReview::Get().LaunchReviewFlow(engine::ReviewInfo{42}, [&](int e) { error = e; });
  Step(30);
  EXPECT_NE(error, 0);
}

}  // namespace
