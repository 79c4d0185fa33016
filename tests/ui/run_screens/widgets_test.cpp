// The paying-button helper, the HUD's progress rule, the present schedule and the switch button.
#include <gtest/gtest.h>

#include "app/controller.h"
#include "data/game_data_dao.h"
#include "engine/core/game_object.h"
#include "framework/node_position.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "tests/ui/run_screens/run_screens_fixture.h"
#include "ui/screens/game.h"
#include "ui/widgets/paying_button.h"
#include "ui/widgets/present_button.h"
#include "ui/widgets/switch_button.h"

namespace run_screens_tests {
namespace {

using Quarno::Application::Widgets::Payment;
using Quarno::Application::Widgets::PayingButton;
using Quarno::Application::Widgets::PresentButton;

// Runs the helper against a bare button instead of one of the scene's own. `button` is a plain
// pointer to a component of a scene object, so it goes stale once a scene load destroys that
// object.
class PayingButtonTest : public RunScreensTest {
 protected:
  void SetUp() override {
    RunScreensTest::SetUp();
    Controller::Get();  // the board record the diamonds come from
    MakeButton();
  }
  // Loading a scene destroys the previous button: make a new one after it.
  void MakeButton() {
    // `states.create` is set by hand, and one frame is played before the button is handed to a
    // helper.
    engine::GameObject* go = engine::GameObject::Create("Pay", nullptr, false);
    button = go->AddComponent<Quarno::Entities::Button>();
    button->states.create = true;
    Step(1);
  }
  Payment Diamonds(int price) {
    Payment p;
    p.kind = Payment::Kind::DIAMONDS;
    p.price = price;
    return p;
  }
  Quarno::Entities::Button* button = nullptr;
};

// Pay's return value says whether the attempt was accepted, not whether it was paid; the outcome
// goes to the callback. With 15 diamonds and a price of 10, the first attempt leaves 5 and the
// second is accepted but falls short.
TEST_F(PayingButtonTest, DiamondsPayOnceAndAShortfallShakesTheButtonBackToItsPlace) {
  Quarno::GameDataDao& dao = *App().dao;
  dao.dataModel.diamond = 15;
  PayingButton pay(button);
  std::vector<bool> results;
  EXPECT_TRUE(pay.Pay(Diamonds(10), [&](bool paid) { results.push_back(paid); }));
  // No frame has been played since Pay, so a diamond payment that succeeds must report before Pay
  // returns.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(dao.dataModel.diamond, 5);
  EXPECT_TRUE(button->IsInteractable());

  const float x = button->transform()->localPosition().x;
  EXPECT_TRUE(pay.Pay(Diamonds(10), [&](bool paid) { results.push_back(paid); }));
  EXPECT_FALSE(button->IsInteractable());  // locked through the shake
  // The price of 1 is covered by the 5 diamonds left, so only the lock can refuse this call. Its
  // callback must not run either, which is why `results` ends with two entries.
  EXPECT_FALSE(pay.Pay(Diamonds(1), [&](bool paid) { results.push_back(paid); }));  // a second tap meanwhile
  // Ten frames, about 0.17 s, land in mid-shake; thirty more must see it finished.
  Step(10);
  EXPECT_NE(button->transform()->localPosition().x, x);
  Step(30);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(dao.dataModel.diamond, 5);
  EXPECT_NEAR(button->transform()->localPosition().x, x, 1e-3);
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(PayingButtonTest, AResultArrivingAfterTheHelperIsGoneIsDropped) {
  LoadRun();
  // LoadRun has destroyed the button made in SetUp, so `button` must be replaced before it is
  // used.
  MakeButton();
  int calls = 0;
  {
    // The inner scope destroys the helper while its video is pending. `calls` lives outside it, so
    // a late callback would be counted.
    PayingButton pay(button);
    Payment video;
    video.kind = Payment::Kind::VIDEO;
    video.placement = "revive";
    EXPECT_TRUE(pay.Pay(video, [&](bool) { ++calls; }));
  }
  Step(90);  // the video ends after its owner
  EXPECT_EQ(calls, 0);
}

TEST(GameProgressTest, TheBarShowsWholePercentsAndStopsAt99) {
  using Quarno::Application::Screens::Game;
  EXPECT_FLOAT_EQ(Game::ProgressFor(0, 0, 1000), 0.0f);
  EXPECT_FLOAT_EQ(Game::ProgressFor(505, 0, 1000), 0.5f);
  // 300 + 259 = 559 of 1000 is 55.9 %, which gives 0.55: the percentage is cut down, not rounded.
  EXPECT_FLOAT_EQ(Game::ProgressFor(300, 259, 1000), 0.55f);  // a revive's credited distance counts
  EXPECT_FLOAT_EQ(Game::ProgressFor(1000, 0, 1000), 0.99f);
  EXPECT_FLOAT_EQ(Game::ProgressFor(5000, 0, 1000), 0.99f);
  // A zero length must give an empty bar rather than a division by zero.
  EXPECT_FLOAT_EQ(Game::ProgressFor(10, 0, 0), 0.0f);
}

class PresentTest : public testing_support::EngineTest {};

TEST_F(PresentTest, TheScheduleRunsFiveFifteenThirtySixtyFifteenFortyFiveSixtyThenRepeatsFromFifteen) {
  // The index moves on with each call and returns to 1, not 0, after the seventh wait. The eighth
  // and ninth calls therefore use entries 1 and 2 (15 and 30), leaving 3 stored.
  const int waits[] = {5, 15, 30, 60, 15, 45, 60, 15, 30};
  engine::GameObject* go = engine::GameObject::Create("Present", nullptr, true);
  auto* present = go->AddComponent<PresentButton>();
  for (int w : waits) {
    present->SchedulePresent();
    EXPECT_EQ(Quarno::Storage::GetInt(PresentButton::kElapsedKey), w * 60);
  }
  EXPECT_EQ(Quarno::Storage::GetInt(PresentButton::kIndexKey), 3);
  Quarno::Storage::SetInt(PresentButton::kIndexKey, 9);  // outside the schedule: ready at once, index kept
  present->SchedulePresent();
  EXPECT_EQ(Quarno::Storage::GetInt(PresentButton::kElapsedKey), 0);
  EXPECT_EQ(Quarno::Storage::GetInt(PresentButton::kIndexKey), 9);
  EXPECT_EQ(PresentButton::GetNextTime(), Quarno::Times::Now());
}

TEST_F(PresentTest, ASwitchFlipsItsLookBeforeItsHandlerAndIgnoresItsOwnState) {
  engine::GameObject* go = engine::GameObject::Create("Switch", nullptr, true);
  auto* sw = go->AddComponent<Quarno::Application::Widgets::SwitchButton>();
  using S = Quarno::Application::Widgets::SwitchState;
  sw->ChangeState(true);
  EXPECT_EQ(sw->state, S::NONE);  // NONE stays
  sw->ChangeState(S::ENABLE, false);
  sw->ChangeState(true);
  EXPECT_EQ(sw->state, S::DISABLE);
  S seen = S::NONE;
  // The switch is at DISABLE here, so the click flips it to ENABLE. Starting `seen` at NONE also
  // proves that the listener ran.
  sw->pointerClick.AddListener([&] { seen = sw->state; });
  sw->OnPointerClick();
  EXPECT_EQ(seen, S::ENABLE);  // the handler sees the new look
}

}  // namespace
}  // namespace run_screens_tests
