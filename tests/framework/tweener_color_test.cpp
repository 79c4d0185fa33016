// Colour, fade, fill and field-of-view builders pick their target part in the stated order.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Plain : Quarno::Node {};

class TweenerColor : public testing_support::EngineTest {
 protected:
  template <class... Parts>
  Plain* Make(bool rect = false) {
    auto* go = engine::GameObject::Create("n", nullptr, rect);
    go->SetActive(false);
    (go->AddComponent<Parts>(), ...);
    auto* n = go->AddComponent<Plain>();
    n->states.create = true;
    go->SetActive(true);
    Step();
    return n;
  }
};

TEST_F(TweenerColor, FadeWithoutATargetAppendsNothingAndLeavesNoSequenceOpen) {
  Plain* n = Make<>();
  EXPECT_FALSE(n->Sequence({Quarno::Tweener_Color::Fade(n, 1, 0)}).IsActive());
  EXPECT_TRUE(n->GetTweens().empty());
}

TEST_F(TweenerColor, FadePrefersTheCanvasGroupAndColourTheSpriteRenderer) {
  Plain* ui = Make<engine::CanvasGroup, engine::Image>(true);
  ui->Sequence({Quarno::Tweener_Color::Fade(ui, 0.5, 0.25)});
  Plain* sprite = Make<engine::SpriteRenderer>();
  sprite->Sequence({Quarno::Tweener_Color::Color(sprite, 0.5, 1, 0, 0, 0.5)});
  Plain* bar = Make<engine::Image>(true);
  bar->Sequence({Quarno::Tweener_Progress::Progress(bar, 0.5, 0.3)});
  Plain* cam = Make<engine::Camera>();
  cam->Sequence({Quarno::Tweener_Camera::Field(cam, 0.5, 30)});
  Step(40);
  EXPECT_FLOAT_EQ(ui->GetComponent<engine::CanvasGroup>()->alpha, 0.25f);
  EXPECT_FLOAT_EQ(ui->GetComponent<engine::Image>()->color.a, 1.0f);
  EXPECT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->color, engine::Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Image>()->fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->fieldOfView, 30.0f);
}

TEST_F(TweenerColor, AMaterialsColourTweenEndsWhenTheMaterialIsReleased) {
  Plain* n = Make<>();
  auto kept = engine::Material::Create();
  n->Sequence({Quarno::Tweener_Color::Color(n, kept, 0.5, engine::Color(0, 0, 1, 1))});
  Step(40);
  EXPECT_EQ(kept->color, engine::Color(0, 0, 1, 1));

  auto dropped = engine::Material::Create();
  n->Sequence({Quarno::Tweener_Color::Color(n, dropped, 1, engine::Color(1, 0, 0, 1))});
  const engine::Tween tween = n->GetTween();
  Step(10);
  ASSERT_TRUE(tween.IsActive());
  dropped.reset();  // the last holder lets go while the tween runs
  Step();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(n->GetTweens().back().IsActive());
}

}  // namespace
