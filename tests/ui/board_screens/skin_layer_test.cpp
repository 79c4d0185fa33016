// The skin carousel in the board scene: it opens centred on the equipped ball, a drag of any length moves it
// by at most one ball, an undiscovered ball cannot be equipped, and the select button equips the ball shown.
#include "tests/ui/board_screens/board_screens_fixture.h"

#include "data/ball_item.h"
#include "data/game_config.h"
#include "ui/screens/skin_layer.h"
#include "ui/widgets/display_skin.h"

namespace board_screens_tests {
namespace {

using Quarno::Application::AppState;
using Quarno::Application::Screens::SkinLayer;

class SkinLayerTest : public BoardScreensTest {
 protected:
  void LoadWithBalls(int discovered, int equipped) {
    LoadBoard([equipped](Quarno::GameDataModel& r) { r.selBall = equipped; });
    auto& balls = Quarno::GameConfig::GetInstance()->ballList;
    for (size_t i = 0; i < balls.size(); ++i) balls[i].state = static_cast<int>(i) < discovered ? 4 : 0;
    Tap("Canvas/Screens/Merged/Top/Skin", 4);
    ASSERT_EQ(App().state, AppState::SKIN);
    ASSERT_TRUE(Screen()->IsShown());
  }
  SkinLayer* Screen() { return dynamic_cast<SkinLayer*>(Scene()->screens.skin.Get()); }
  // A horizontal drag over the carousel by `dx` screen pixels, then frames for it to settle.
  void Drag(float dx) {
    const engine::Rect r = engine::UiLayout::ScreenRect(Object("Canvas/Screens/SkinLayer/Root/View"));
    const engine::Vector2 from = r.center();
    engine::ScriptedInput::Drag(engine::Time::frameCount() + 1, from, {from.x + dx, from.y}, 4);
    Step(20);
  }
};

TEST_F(SkinLayerTest, OpensOnTheEquippedBallAndADragMovesAtMostOneBall) {
  LoadWithBalls(10, 3);
  EXPECT_EQ(Screen()->centerIndex, 3);
  EXPECT_EQ(Screen()->selectedIndex, 3);
  struct Case {
    float dx;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {-900, 4, "a long fling to the left moves one ball on"},
      {-60, 4, "a short drag snaps back to where it started"},
      {900, 3, "a long fling to the right moves one ball back"},
      {2000, 2, "however far, one ball"},
  };
  for (const Case& c : cases) {
    Drag(c.dx);
    EXPECT_EQ(Screen()->centerIndex, c.expected) << c.what;
    Step(30);
    EXPECT_EQ(Screen()->centerIndex, c.expected) << c.what << ", and it stays pinned";
  }
}

TEST_F(SkinLayerTest, SelectEquipsTheBallShownAndClosesOnTheEquippedOne) {
  LoadWithBalls(5, 0);
  auto* select = Find<Quarno::Entities::Button>("Canvas/Screens/SkinLayer/Root/Select");
  Drag(-900);
  ASSERT_EQ(Screen()->centerIndex, 1);
  Tap("Canvas/Screens/SkinLayer/Root/Select");
  EXPECT_EQ(Record().selBall, 1);
  EXPECT_EQ(Board()->curSelBall, &Quarno::GameConfig::GetInstance()->ballList[1]);
  EXPECT_EQ(Screen()->selectedIndex, 1);
  EXPECT_TRUE(Screen()->IsShown());

  // The leftmost ball cannot be passed; an undiscovered ball greys the select button.
  Drag(900);
  Drag(900);
  EXPECT_EQ(Screen()->centerIndex, 0);
  for (int i = 0; i < 5; ++i) Drag(-900);
  EXPECT_EQ(Screen()->centerIndex, 5);
  EXPECT_FALSE(select->IsInteractable());
  Screen()->OnSel();
  EXPECT_EQ(Record().selBall, 1) << "an undiscovered ball is not equipped";

  Drag(900);
  Drag(900);
  Drag(900);
  Drag(900);
  ASSERT_EQ(Screen()->centerIndex, 1);
  Tap("Canvas/Screens/SkinLayer/Root/Select", 30);
  EXPECT_EQ(App().state, AppState::MERGED) << "select on the equipped ball closes";
  EXPECT_FALSE(Screen()->IsShown());
}

TEST_F(SkinLayerTest, ClosesByItsButtonAtEveryOpening) {
  LoadWithBalls(5, 0);
  for (int opening = 0; opening < 3; ++opening) {
    if (opening > 0) {
      Tap("Canvas/Screens/Merged/Top/Skin", 60);
      ASSERT_EQ(App().state, AppState::SKIN);
    }
    Step(60);
    Tap("Canvas/Screens/SkinLayer/Root/Close", 60);
    EXPECT_EQ(App().state, AppState::MERGED) << "opening " << opening;
    EXPECT_FALSE(Screen()->IsShown()) << "opening " << opening;
  }
}

}  // namespace
}  // namespace board_screens_tests
