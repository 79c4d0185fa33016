#include "services/appraise_manager.h"

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/services/service_record.h"
#include "engine/services/store_review.h"
#include "engine/ui/canvas.h"
#include "framework/storage.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quarno::Storage;
using Quarno::Services::AppraiseManager;
using Quarno::Services::UIAppraise;

class RatePromptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    manager().Setup(canvas->transform());
  }
  AppraiseManager& manager() { return AppraiseManager::ins; }
  // Opens the prompt and lets it load and start.
  UIAppraise* Open() {
    manager().Open();
    Step(2);
    return manager().view.Get();
  }
  std::vector<bool> Lit(UIAppraise* view) {
    std::vector<bool> lit;
    for (const auto& star : view->starList) lit.push_back(star->starIcon->gameObject()->activeSelf());
    return lit;
  }
  int Reviews() { return engine::ServiceRecord::Count("review", "RequestReviewFlow"); }

  engine::GameObject* canvas = nullptr;
};

TEST_F(RatePromptTest, TheViewLoadsUnderTheCanvasAndBringsItsCloseButtonInAfterItsScaleIn) {
  ASSERT_TRUE(AppraiseManager::CanShow());
  manager().Open();
  manager().Open();  // asked twice while loading: still one view
  EXPECT_EQ(manager().view, nullptr);
  Step(2);
  UIAppraise* view = manager().view.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), canvas->transform());
  EXPECT_EQ(canvas->transform()->children().size(), 1u);
  EXPECT_EQ(view->starList.size(), 5u);
  EXPECT_EQ(Storage::GetInt("TodayAppraiseOpened"), 1);
  EXPECT_EQ(Storage::GetInt("UIRedOpenCount"), 0);
  EXPECT_FALSE(AppraiseManager::CanShow());
  EXPECT_TRUE(view->appraisePanel->activeSelf());
  EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());
  Step(20);
  EXPECT_TRUE(view->closeBtn->gameObject()->activeSelf()) << "0.3 s after opening";
}

TEST_F(RatePromptTest, AFingerMovedOverTheStarsLightsThemUpToTheOneUnderIt) {
  UIAppraise* view = Open();
  ASSERT_NE(view, nullptr);
  Step(20);
  // The stars sit 150 px apart around the screen's centre, 30 px above it (1080 x 1920, no scaling).
  const int frame = engine::Time::frameCount() + 1;
  engine::ScriptedInput::Drag(frame, {240, 990}, {690, 990}, 20);
  Step(25);
  EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(view->appraiseScore, 4);
}

TEST_F(RatePromptTest, StarsLightUpToTheOneUnderThePointer) {
  UIAppraise* view = Open();
  ASSERT_NE(view, nullptr);
  engine::PointerEventData pointer;
  view->starList[3]->OnPointerEnter(pointer);
  EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(view->appraiseScore, 4);
  view->starList[1]->OnPointerEnter(pointer);
  EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(view->appraiseScore, 2);
  manager().SelectStar(9);  // more than the list holds: all of them
  EXPECT_EQ(Lit(view), (std::vector<bool>(5, true)));
}

// Confirming finishes the prompt for good; four or more stars also start the store review.
TEST_F(RatePromptTest, ConfirmStartsTheReviewFromFourStarsAndFinishesThePrompt) {
  struct Case {
    int star;  // index touched, -1 none
    bool review;
  };
  for (const Case c : {Case{-1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.star);
    SetUp();
    UIAppraise* view = Open();
    ASSERT_NE(view, nullptr);
    if (c.star >= 0) manager().SelectStar(c.star);
    view->determineBtn->Press();
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(Storage::GetInt("AppraiseFinished"), 1);
    Step(60);
    EXPECT_EQ(Reviews(), c.review ? 1 : 0);
    EXPECT_EQ(engine::StoreReview::Get().launchedCount(), c.review ? 1 : 0) << "the closed view still launches it";
    manager().Setup(canvas->transform());
    EXPECT_FALSE(AppraiseManager::CanShow()) << "confirmed: never again by itself";
    TearDown();
    Storage::Clear();
  }
}

TEST_F(RatePromptTest, AFailedReviewRequestLaunchesNothing) {
  engine::StoreReviewSettings failing;
  failing.requestSucceeds = false;
  engine::StoreReview::Get().Configure(failing);
  UIAppraise* view = Open();
  manager().SelectStar(4);
  view->OnConfirm();
  Step(60);
  EXPECT_EQ(Reviews(), 1);
  EXPECT_EQ(engine::ServiceRecord::Count("review", "LaunchReviewFlow"), 0);
  EXPECT_FALSE(view->HasReviewInfo());
}

TEST_F(RatePromptTest, ClosingKeepsTheViewForTheNextOpenAndTheDailyFlagUntilTheRunSceneStartsAgain) {
  UIAppraise* view = Open();
  manager().SelectStar(2);
  Step(20);  // the close button comes in
  view->closeBtn->Press();
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(Storage::GetInt("AppraiseFinished"), 0);
  EXPECT_FALSE(AppraiseManager::CanShow());

  manager().Open();
  EXPECT_TRUE(view->gameObject()->activeSelf()) << "the loaded view is reused";
  EXPECT_EQ(view->appraiseScore, 3) << "and keeps its stars";
  EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, true, false, false}));

  manager().Setup(canvas->transform());  // the run scene starts again
  EXPECT_TRUE(AppraiseManager::CanShow());
  EXPECT_EQ(manager().view, nullptr);
}

}  // namespace
