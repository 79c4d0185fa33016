// The revive offer on the real scene: its countdown, the three ways a revive video can end, the free revive of
// the top VIP tier, and the locks that keep one choice from being undone by another.
#include <gtest/gtest.h>

#include "data/counter.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "tests/ui/run_screens/run_screens_fixture.h"
#include "ui/screens/revive.h"

namespace run_screens_tests {
namespace {

using Quarno::Application::Screens::Revive;
using Outcome = engine::AdShowOutcome;

constexpr const char* kAction = "Canvas/Screens/Revive/Action1";
constexpr const char* kClose = "Canvas/Screens/Revive/Close";

class ReviveTest : public RunScreensTest {
 protected:
  // A NORMAL mission (declining leads to FINISH), then a lost run with enough points for the offer.
  void OpenOffer(std::vector<Outcome> ads = {}, int vipLv = 0) {
    Ads(std::move(ads));
    LoadRun();
    ASSERT_EQ(App().state, AppState::MENU);
    App().taskBiz->mission->state = Quarno::MissionState::NORMAL;
    App().counter->values.vipLv = vipLv;
    LoseRun(450);
    ASSERT_TRUE(StepUntil(AppState::REVIVE, 60));
    revive = Get<Revive>("Canvas/Screens/Revive");
    ASSERT_NE(revive, nullptr);
    ASSERT_TRUE(revive->IsShown());
  }
  Revive* revive = nullptr;
};

TEST_F(ReviveTest, TheOfferCountsDownAndDeclinesItselfAtZero) {
  OpenOffer();
  const int revives = App().counter->values.levelReviveCount;
  Seconds(1.7f);
  EXPECT_TRUE(Interactable(kAction));
  EXPECT_FALSE(Interactable(kClose));  // visible from 2 s, reacts from 2.6 s
  Seconds(1.0f);
  EXPECT_TRUE(Interactable(kClose));
  Seconds(1.7f);  // 4.4 s: still counting
  EXPECT_EQ(App().state, AppState::REVIVE);
  EXPECT_EQ(revive->offer(), Revive::Offer::OPEN);
  Seconds(0.4f);  // the ring has drained at 4.6 s
  EXPECT_EQ(revive->offer(), Revive::Offer::DECLINED);
  EXPECT_FALSE(Interactable(kAction));
  ASSERT_TRUE(StepUntil(AppState::FINISH, 120));
  EXPECT_EQ(App().counter->values.levelReviveCount, revives);
}

struct VideoCase {
  Outcome outcome;
  AppState next;
};

class ReviveVideoTest : public ReviveTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(ReviveVideoTest, AVideoWatchedRevivesAndOneClosedEarlyOrFailedLeadsToFinish) {
  OpenOffer({GetParam().outcome});
  const int revives = App().counter->values.levelReviveCount;
  Seconds(1.0f);
  DoubleTap(kAction);  // the second tap finds the offer taken
  EXPECT_EQ(revive->offer(), Revive::Offer::ACCEPTED);
  EXPECT_FALSE(Interactable(kClose));
  Watch(1.5f);  // the video, and past the moment the close button would have woken
  EXPECT_EQ(rewardedShown, GetParam().outcome == Outcome::FAIL ? 0 : 1);  // a failed one never shows
  const bool revived = GetParam().next == AppState::GAME;
  ASSERT_TRUE(StepUntil(GetParam().next, 120)) << static_cast<int>(App().state);
  EXPECT_EQ(Paid("revive"), revived ? 1 : 0);
  EXPECT_EQ(App().counter->values.levelReviveCount, revives + (revived ? 1 : 0));
  EXPECT_EQ(revive->offer(), Revive::Offer::CLOSED);
  EXPECT_FALSE(revive->IsShown());
  if (!revived) {
    Seconds(2.0f);
    EXPECT_EQ(App().state, AppState::FINISH);  // nothing decides a second time
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReviveVideoTest,
                         testing::Values(VideoCase{Outcome::WATCH, AppState::GAME},
                                         VideoCase{Outcome::CLOSE_EARLY, AppState::FINISH},
                                         VideoCase{Outcome::FAIL, AppState::FINISH}));

TEST_F(ReviveTest, TheTopVipTierRevivesWithoutAVideo) {
  OpenOffer({}, 3);
  Seconds(1.0f);
  EXPECT_TRUE(revive->nodeVip->states.create);
  EXPECT_FALSE(revive->nodeAd->states.create);
  Tap(kAction);
  Watch(1.0f);
  EXPECT_EQ(rewardedShown, 0);
  EXPECT_EQ(App().state, AppState::GAME);
}

TEST_F(ReviveTest, DecliningCannotBeFollowedByARevive) {
  OpenOffer({Outcome::WATCH});
  Seconds(2.8f);
  Tap(kClose);
  EXPECT_EQ(revive->offer(), Revive::Offer::DECLINED);
  Tap(kAction);  // too late: the offer is closed
  Watch(1.0f);
  EXPECT_EQ(rewardedShown, 0);
  ASSERT_TRUE(StepUntil(AppState::FINISH, 120));
}

}  // namespace
}  // namespace run_screens_tests
