// UI components built from a scene file: every editor-set field and enum name, and a copy by Instantiate.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/time.h"
#include "engine/core/handler_list.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {

// Counts the handler calls a scene binds to it.
class Counter : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};
ENGINE_REGISTER_COMPONENT_AS(ui_test::Counter, "ui_test::Counter");
ENGINE_REGISTER_METHOD(ui_test::Counter, Hit);

namespace {

class UiSceneTest : public UiTest {
 protected:
  GameObject* Load() {
    BuildResult r = SceneFile::BuildDormantFromResource("ui/test_canvas");
    EXPECT_TRUE(r.ok()) << r.error;
    World::Get().WakeDormant(r.objects);
    return r.objects.empty() ? nullptr : r.objects[0];
  }
};

TEST_F(UiSceneTest, EveryFieldLoadsFromTheFile) {
  GameObject* canvas = Load();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.0f);

  auto* panel = GameObject::Find("Canvas/Panel")->GetComponent<Image>();
  EXPECT_EQ(panel->type, Image::Type::SLICED);
  ASSERT_NE(panel->sprite.get(), nullptr);
  EXPECT_EQ(panel->sprite->border, Vector4(32, 32, 32, 32));
  EXPECT_EQ(panel->color, Color(0.9f, 0.95f, 1, 1));
  EXPECT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.5f);

  auto* ring = GameObject::Find("Canvas/Panel/Ring")->GetComponent<Image>();
  EXPECT_EQ(ring->type, Image::Type::FILLED);
  EXPECT_EQ(ring->fillMethod, FillMethod::RADIAL180);
  EXPECT_EQ(ring->fillOrigin, 2);
  EXPECT_FALSE(ring->fillClockwise);
  EXPECT_EQ(ring->fillAmount, 0.25f);

  auto* title = GameObject::Find("Canvas/Panel/Title")->GetComponent<Text>();
  EXPECT_EQ(title->text, "Hello");
  EXPECT_EQ(title->font->name(), "fonts/DejaVuSans-Bold");
  EXPECT_EQ(title->fontSize, 60);
  EXPECT_EQ(title->alignment, TextAnchor::MIDDLE_CENTER);
  EXPECT_EQ(title->horizontalOverflow, Text::HorizontalWrapMode::OVERFLOW);
  EXPECT_EQ(title->verticalOverflow, Text::VerticalWrapMode::OVERFLOW);
  EXPECT_EQ(title->lineSpacing, 1.2f);
  EXPECT_TRUE(title->resizeTextForBestFit);
  EXPECT_EQ(title->resizeTextMaxSize, 70);
  EXPECT_FALSE(title->raycastTarget);

  auto* list = GameObject::Find("Canvas/Panel/List");
  auto* scroll = list->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content.Get(), GameObject::Find("Canvas/Panel/List/Content")->rectTransform());
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::CLAMPED);
  EXPECT_EQ(scroll->decelerationRate, 0.2f);
  EXPECT_EQ(list->GetComponent<RawImage>()->uvRect, Rect(0, 0, 0.5f, 0.5f));
  EXPECT_NE(list->GetComponent<RectMask2D>(), nullptr);

  auto* ball = GameObject::Find("Canvas/Panel/Ball");
  EXPECT_NE(ball->GetComponent<UIMesh>()->mesh.get(), nullptr);
  EXPECT_FALSE(ball->GetComponent<Mask>()->showMaskGraphic);

  // The button's bound handler runs on a tap.
  GameObject* play = GameObject::Find("Canvas/Panel/Play");
  EXPECT_EQ(play->GetComponent<Button>()->transition, Button::Transition::NONE);
  Step(1);
  const Rect r = UiLayout::ScreenRect(play);
  ScriptedInput::Tap(Time::frameCount() + 1, r.center());
  Step(2);
  EXPECT_EQ(play->GetComponent<Counter>()->hits, 1);
}

TEST_F(UiSceneTest, InstantiateCopiesUiFieldsAndRemapsInnerReferences) {
  GameObject* canvas = Load();
  GameObject* list = GameObject::Find("Canvas/Panel/List");
  GameObject* copy = Instantiate(list, list->transform()->parent());
  auto* scroll = copy->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content.Get(), copy->transform()->Find("Content"));
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::CLAMPED);
  (void)canvas;
}

TEST_F(UiSceneTest, AnUnknownEnumNameIsALoadError) {
  const nlohmann::json file = nlohmann::json::parse(R"({ "objects": [ { "name": "T", "components": [
      { "RectTransform": {} }, { "Text": { "alignment": "Sideways" } } ] } ] })");
  BuildResult r = SceneFile::BuildDormant(file, "bad.json");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("alignment"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// The screenshot scene (tests/fixtures/ui/showcase, drawn with --assets ... --scene Showcase --screenshot) stays
// loadable, and each of its texts has every glyph.
TEST_F(UiSceneTest, TheShowcaseSceneLoadsWithEveryGlyph) {
  Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR) + "/ui/showcase"});
  testing_support::LogCapture capture;
  ASSERT_EQ(SceneManager::LoadSceneNow("Showcase"), "");
  Step(2);
  std::vector<Text*> texts;
  for (GameObject* root : World::Get().roots()) root->GetComponentsInChildren(texts);
  EXPECT_GE(texts.size(), 10u);
  for (Text* t : texts) EXPECT_EQ(t->layout().missingGlyphs(), 0) << t->text;
  EXPECT_FALSE(capture.Contains("missing")) << (capture.lines.empty() ? "" : capture.lines[0]);
  EXPECT_GT(UiBatch::CommandCount(), 3u);
}

}  // namespace
}  // namespace ui_test
