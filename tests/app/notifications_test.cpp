// The toast dispatcher over plain popups: one toast at a time, the current one replayed by NONE.
#include <gtest/gtest.h>

#include "app/con_notifications.h"
#include "engine/core/game_object.h"
#include "tests/app/app_fixture.h"

namespace {

using Quarno::Application::ConNotifications;
using Quarno::Application::NotificationType;

class NotificationsTest : public app_tests::AppTest {
 protected:
  // A plain Popup has no drop-in or rest of its own, so the tests can check IsShown right after a
  // call, without stepping frames.
  Quarno::Popups::Popup* MakeToast(const char* name) {
    auto* popup = engine::GameObject::Create(name)->AddComponent<Quarno::Popups::Popup>();
    return popup;
  }
};

TEST_F(NotificationsTest, ShowReplacesTheToastOnScreen) {
  auto* toasts = engine::GameObject::Create("Toasts")->AddComponent<ConNotifications>();
  auto* gold = MakeToast("Gold");
  auto* place = MakeToast("Place");
  // Only these two slots are filled. The diamond slot stays empty on purpose, for the case of a
  // kind without a toast.
  toasts->gold = gold;
  toasts->place = place;
  Step(1);

  toasts->Show(NotificationType::NONE);  // nothing shown yet: nothing happens
  EXPECT_FALSE(gold->IsShown());
  EXPECT_EQ(toasts->current.Get(), nullptr);

  toasts->Show(NotificationType::NOTENOUGHGOLD);
  EXPECT_TRUE(gold->IsShown());
  toasts->Show(NotificationType::NOEMPTYPLACE);
  EXPECT_FALSE(gold->IsShown());
  EXPECT_TRUE(place->IsShown());
  EXPECT_EQ(toasts->current.Get(), place);

  // The toast on screen is still sent away and current is cleared, so the NONE that follows has
  // nothing to replay and the place toast stays hidden.
  toasts->Show(NotificationType::NOTENOUGHDIAMOND);  // no toast of that kind: shows nothing
  EXPECT_FALSE(place->IsShown());
  EXPECT_EQ(toasts->current.Get(), nullptr);
  toasts->Show(NotificationType::NONE);
  EXPECT_FALSE(place->IsShown());
}

TEST_F(NotificationsTest, HideRunsItsActionWhateverIsShown) {
  auto* toasts = engine::GameObject::Create("Toasts")->AddComponent<ConNotifications>();
  toasts->score = MakeToast("Score");
  Step(1);
  int ran = 0;
  // With no toast on screen the action still runs, and before Hide returns. A caller that
  // continues its work in the action is therefore not left waiting.
  toasts->Hide([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  toasts->Show(NotificationType::SCORE);
  // With a toast up the action runs once more, not twice: the count goes from 1 to 2.
  toasts->Hide([&] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(toasts->score->IsShown());
}

}  // namespace
