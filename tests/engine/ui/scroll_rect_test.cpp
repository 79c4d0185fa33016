// Scroll views: dragging the content, elastic and clamped edges, inertia, normalised position, buttons inside.
#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  // A 600 x 800 vertical view over 2000 units of content, its top at the view's top.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* canvas = MakeCanvas();
    view = MakeRect("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    content = MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 2000}, {0.5f, 1});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content.Reset(content->rectTransform());
    scroll->horizontal = false;
    scroll->onValueChanged.Subscribe([this](Vector2 p) { values.push_back(p); });
    Step(1);
  }
  float ContentY() const { return content->rectTransform()->anchoredPosition().y; }
  void Drag(float dy, int frames) {
    ScriptedInput::Drag(Time::frameCount() + 1, {540, 960}, {540, 960 + dy}, frames);
    Step(frames + 2);
  }
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Vector2> values;
};

TEST_F(ScrollRectTest, DragMovesTheContentFromWhereTheDragBegan) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
  Drag(300, 6);  // the drag begins at the first 50-unit move, past the threshold
  EXPECT_NEAR(ContentY(), 250, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 250.0f / 1200.0f, 1e-4f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back().y, 1 - 250.0f / 1200.0f, 1e-4f);
  Step(10);
  EXPECT_NEAR(ContentY(), 250, 1e-3f);  // no inertia: it stays
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(ContentY(), 1200, 1e-3f);
}

TEST_F(ScrollRectTest, EdgesAreElasticOrClamped) {
  Drag(-300, 6);  // pulling the top down, past its edge
  const float stretched = ContentY();
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -250);  // less than the pointer moved
  Step(90);
  EXPECT_NEAR(ContentY(), 0, 0.5f);  // sprang back
  scroll->movementType = ScrollRect::MovementType::CLAMPED;
  Drag(-300, 6);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  Drag(3000, 6);
  EXPECT_NEAR(ContentY(), 1200, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterRelease) {
  Drag(400, 4);
  const float released = ContentY();
  EXPECT_GT(scroll->velocity().y, 0);
  Step(10);
  const float later = ContentY();
  EXPECT_GT(later, released);
  Step(600);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_LE(ContentY(), 1200.5f);
  // A new press stops the motion at once.
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVelocity({0, 2000});
  ScriptedInput::Press(Time::frameCount() + 1, {540, 960});
  Step(1);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, AButtonInsideClicksOnATapButNotWhenTheContentIsDragged) {
  GameObject* b = MakeRect("Button", content, {0.5f, 1}, {0.5f, 1}, {0, -400}, {400, 200});
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ScriptedInput::Tap(Time::frameCount() + 1, {540, 960});
  Step(2);
  EXPECT_EQ(clicks, 1);
  // Pressed, the button darkens; once the drag takes over it gets its up and shows as highlighted (the
  // pointer is still over it).
  ScriptedInput::Press(Time::frameCount() + 1, {540, 960});
  Step(10);
  EXPECT_EQ(b->GetComponent<Image>()->tint, button->colors.pressedColor);
  ScriptedInput::Move(Time::frameCount() + 1, {540, 1060});
  ScriptedInput::Move(Time::frameCount() + 2, {540, 1160});
  Step(10);
  EXPECT_EQ(b->GetComponent<Image>()->tint, button->colors.highlightedColor);
  ScriptedInput::Release(Time::frameCount() + 1, {540, 1160});
  Step(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_GE(ContentY(), 100 - 1e-3f);  // dragged 100, then a little inertia
  EXPECT_EQ(b->GetComponent<Image>()->tint, button->colors.normalColor);
}

}  // namespace
}  // namespace ui_test
