// The ball reveal after a won run: its continuation waits for the player's close and runs once.
#include <gtest/gtest.h>

#include "app/slope_controller.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/unlock_index.h"

namespace {

using namespace popup_tests;

TEST_F(RunPopupsTest, TheBallRevealRunsItsContinuationOnceWhenClosed) {
  LoadRun();
  auto* reveal = dynamic_cast<Quarno::Popups::UnlockIndex*>(Run()->popups.unlock.index.Get());
  ASSERT_NE(reveal, nullptr);
  int closed = 0;
  reveal->ShowBall(2, [&] { ++closed; });
  Seconds(2);
  ASSERT_TRUE(reveal->IsShown());
  ASSERT_NE(reveal->item, nullptr);
  EXPECT_EQ(reveal->item->level, 3);
  engine::UIMesh* ball = reveal->model.ball.Get();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->material && ball->material->mainTexture);
  EXPECT_EQ(ball->material->mainTexture->name, "Balls/" + reveal->item->pic) << "the revealed ball in 3D";
  const float turned = reveal->model.turn->transform()->localEulerAngles().y;
  Seconds(0.5);
  EXPECT_NE(reveal->model.turn->transform()->localEulerAngles().y, turned) << "turning once revealed";
  reveal->ShowBall(5, [&] { closed += 10; });  // ignored while open: only the stored request changes
  EXPECT_EQ(closed, 0);
  reveal->OnClose();
  Seconds(1);
  EXPECT_FALSE(reveal->IsShown());
  EXPECT_EQ(closed, 10);
  reveal->ShowBall(999, [&] { ++closed; });  // no such ball: the run goes on at once
  EXPECT_EQ(closed, 11);
  EXPECT_FALSE(reveal->IsShown());
}

}  // namespace
