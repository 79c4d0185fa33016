// The toast popup's timing in the run scene: it drops in, rests, runs its show action at 1.6 s and is gone at
// 2.0 s; a new toast sends the one on screen away first.
#include <gtest/gtest.h>

#include "app/con_notifications.h"
#include "app/controller.h"
#include "app/slope_controller.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "framework/node_position.h"
#include "tests/app/app_fixture.h"
#include "ui/popups/notification.h"

namespace {

using Quarno::Application::ConNotifications;
using Quarno::Application::NotificationType;
using Quarno::Popups::Notification;

class ToastTest : public app_tests::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The frame length is fixed so that frame counts stand for times: 96 frames are 1.6 s and 120
    // are 2.0 s, however fast the machine is.
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);
    toasts = App().slopeController->controllers.notifications.Get();
    ASSERT_NE(toasts, nullptr);
  }
  // The result is null both when the kind has no popup and when its popup is of another class, so
  // a null check on it covers the two.
  Notification* ToastOf(NotificationType type) { return dynamic_cast<Notification*>(toasts->ToastFor(type)); }
  ConNotifications* toasts = nullptr;
};

TEST_F(ToastTest, EveryKindHasItsToast) {
  // The casts rely on the kinds holding the values 1 to 10 without gaps; a kind added after 10 is
  // not tested until this bound is raised.
  for (int t = 1; t <= 10; ++t)
    EXPECT_NE(ToastOf(static_cast<NotificationType>(t)), nullptr) << "type " << t;
}

TEST_F(ToastTest, AToastLeftAloneRunsItsActionAt1point6AndIsGoneAt2) {
  Notification* toast = ToastOf(NotificationType::SCORE);
  ASSERT_NE(toast, nullptr);
  // Stays -1 if the action never runs, which then fails the check against frame 96.
  int shownAt = -1;
  // Declared outside the loop because the action captures it by reference and reads the frame at
  // which it is called.
  int frame = 0;
  toast->Show([&] { shownAt = frame; });
  EXPECT_TRUE(toast->IsShown());
  for (frame = 1; frame <= 130; ++frame) {
    Step(1);
    if (frame == 40) {
      EXPECT_NEAR(Quarno::Node_Position::GetPosition(toast).y, Notification::kShownY, 1.0f);
    }
    // 118 frames are 1.97 s, just short of the end at 120.
    if (frame == 118) {
      EXPECT_TRUE(toast->IsShown());
    }
  }
  EXPECT_NEAR(shownAt, 96, 2);  // 1.6 s
  EXPECT_FALSE(toast->IsShown());
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(ToastTest, ANewToastSendsTheOneOnScreenAwayFirst) {
  Notification* gold = ToastOf(NotificationType::NOTENOUGHGOLD);
  Notification* place = ToastOf(NotificationType::NOEMPTYPLACE);
  toasts->Show(NotificationType::NOTENOUGHGOLD);
  // Half a second, so that the first toast has come in and is still on screen when the second is
  // asked for.
  Step(30);
  toasts->Show(NotificationType::NOEMPTYPLACE);
  EXPECT_TRUE(gold->IsShown());  // leaving
  EXPECT_FALSE(place->IsShown());
  // 20 frames are 0.33 s, still inside the 0.4 s (24 frames) that the old toast takes to leave;
  // the 6 more below go just past it.
  Step(20);
  EXPECT_TRUE(gold->IsShown());
  EXPECT_FALSE(place->IsShown());
  Step(6);  // 0.4 s after the request
  EXPECT_FALSE(gold->IsShown());
  EXPECT_TRUE(place->IsShown());
  EXPECT_EQ(toasts->current.Get(), place);

  toasts->Show(NotificationType::NOEMPTYPLACE);  // the same kind again: hides and shows again
  Step(26);
  EXPECT_TRUE(place->IsShown());
  // The toast came back about 24 frames after the request, so these 130 frames outlast its whole
  // 2.0 s.
  Step(130);
  EXPECT_FALSE(place->IsShown());
}

TEST_F(ToastTest, ANewBestScoreInARunShowsTheScoreToast) {
  App().ChangeState(Quarno::Application::AppState::GAME);
  Step(2);
  App().OnBest();
  Step(10);
  EXPECT_TRUE(ToastOf(NotificationType::SCORE)->IsShown());
}

}  // namespace
