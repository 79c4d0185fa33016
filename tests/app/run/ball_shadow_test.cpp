// The ball's contact shadow: hidden in the menu (the ball's content stays up there without the ball), shown
// while the ball lives, faded out over a flight and back at the landing, and gone with the ball.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "tests/app/run/run_fixture.h"

namespace run_tests {

TEST_F(RunTest, TheContactShadowLivesWithTheBallAndFadesInTheAir) {
  LoadRun("Application");
  Quarno::Node* shadow = Ball()->shadow.Get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(Ball()->content->gameObject()->activeInHierarchy()) << "the content is up in the menu";
  EXPECT_FALSE(shadow->gameObject()->activeInHierarchy()) << "but not the shadow";
  App().ChangeState(AppState::GAME);
  Step(2);
  EXPECT_TRUE(shadow->gameObject()->activeInHierarchy());
  auto* renderer = shadow->gameObject()->GetComponent<engine::MeshRenderer>();
  const float full = renderer->sharedMaterial()->color.a;
  // In the air (the counter runs from the take-off), the shadow fades out over shadowFadeFrames.
  Ball()->SetGrounded(false);
  Step(Ball()->shadowFadeFrames / 2);
  const float half = renderer->drawMaterial().color.a;
  EXPECT_GT(half, 0.2f * full);
  EXPECT_LT(half, 0.8f * full);
  Step(Ball()->shadowFadeFrames);
  EXPECT_EQ(renderer->drawMaterial().color.a, 0.0f);
  // A landing brings it back (the ball may leave the ground again in the same frame: nearly back).
  Ball()->SetGrounded(true);
  Step(1);
  EXPECT_GT(renderer->drawMaterial().color.a, 0.75f * full);
  Ball()->OnLose();
  Step(10);
  EXPECT_FALSE(shadow->gameObject()->activeInHierarchy()) << "gone with the ball";
}

}  // namespace run_tests
