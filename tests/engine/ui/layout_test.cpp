// Layout and hit-testing: where rectangles land on screen for several window sizes and canvas match values.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class LayoutTest : public UiTest {};

struct Screen {
  int width, height;
};

// The scale a 1080 x 1920 reference gives, worked out independently of the scaler.
float ExpectedScale(Screen s, float match) {
  const float lw = std::log2(s.width / 1080.0f), lh = std::log2(s.height / 1920.0f);
  return std::exp2(lw * (1 - match) + lh * match);
}

TEST_F(LayoutTest, TapsHitTheRightElementAcrossScreensAndMatchValues) {
  GameObject* canvas = MakeCanvas();
  MakeTarget("TopLeft", canvas, {0, 1}, {0, 1}, {40, -40}, {200, 100}, {0, 1});
  MakeTarget("BottomBar", canvas, {0, 0}, {1, 0}, {0, 0}, {0, 150}, {0.5f, 0});
  GameObject* center = MakeTarget("Center", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  MakeTarget("Inner", center, {1, 1}, {1, 1}, {-10, -10}, {80, 80}, {1, 1});
  MakeTarget("Right", canvas, {1, 0.5f}, {1, 0.5f}, {-20, 200}, {120, 120}, {1, 0.5f});

  const Screen screens[] = {{1080, 1920}, {540, 960}, {720, 1280}, {1080, 2400}, {1536, 2048}, {1920, 1080}};
  for (const Screen screen : screens)
    for (const float match : {0.0f, 0.5f, 1.0f}) {
      Input::SetScreen(screen.width, screen.height, 320.0f);
      canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = match;
      UiLayout::Run();
      const float k = ExpectedScale(screen, match);
      const float w = screen.width / k, h = screen.height / k;  // canvas units
      struct Tap {
        Vector2 canvasPoint;
        const char* expected;
      };
      const Tap taps[] = {
          {{140, h - 90}, "TopLeft"},
          {{45, h - 45}, "TopLeft"},
          {{w * 0.5f, 75}, "BottomBar"},
          {{w - 5, 5}, "BottomBar"},
          {{w * 0.5f - 100, h * 0.5f - 100}, "Center"},
          {{w * 0.5f + 100, h * 0.5f + 100}, "Inner"},
          {{w - 80, h * 0.5f + 200}, "Right"},
          {{w * 0.5f, h * 0.5f + 200}, nullptr},
          {{30, h - 30}, nullptr},
      };
      EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), k, 1e-4f);
      for (const Tap& t : taps) {
        const Vector2 screenPoint = t.canvasPoint * k;
        GameObject* hit = EventSystem::Raycast(screenPoint);
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " match " << match << " tap ("
                                        << screenPoint.x << ", " << screenPoint.y << ")");
        if (t.expected) {
          ASSERT_NE(hit, nullptr);
          EXPECT_EQ(hit->name, t.expected);
        } else {
          EXPECT_EQ(hit, nullptr);
        }
      }
      // A real tap through the input goes to the same element.
      log.clear();
      const int frame = Time::frameCount() + 1;
      ScriptedInput::Tap(frame, Vector2(w * 0.5f + 100, h * 0.5f + 100) * k);
      Step(2);
      EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter", "Center:enter", "Inner:down", "Inner:init", "Inner:up", "Inner:click",
                                               "Inner:exit", "Center:exit"}));
    }
}

TEST_F(LayoutTest, AnchorsPivotAndStretchPlaceRectanglesInTheParent) {
  Input::SetScreen(1080, 1920, 320.0f);
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 600});
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels
  };
  // Panel (scale 1): centre (640, 760), so x 440..840, y 460..1060.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 60}, {440, 460, 50, 60}},
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 60}, {790, 1000, 50, 60}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {440, 460, 400, 600}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {450, 480, 380, 560}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {440, 970, 400, 80}},
      {{0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {5, 7}, {10, 10}, {545, 767, 10, 10}},
  };
  for (const Case& c : cases) {
    GameObject* child = MakeRect("Child", panel, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    UiLayout::Run();
    const Rect r = UiLayout::ScreenRect(child);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // The core's rect agrees on the size.
    EXPECT_NEAR(child->rectTransform()->rect().width, c.expected.width, 1e-3f);
    Destroy(child);
  }
}

TEST_F(LayoutTest, LocalPositionSetFromOutsideMovesTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeRect("A", canvas, {0, 0}, {0, 0}, {100, 100}, {50, 50});
  UiLayout::Run();
  EXPECT_EQ(a->transform()->localPosition(), Vector3(-540 + 100, -960 + 100, 0));
  a->transform()->SetLocalPosition({0, 0, 5});
  UiLayout::Run();
  EXPECT_EQ(a->rectTransform()->anchoredPosition3D, Vector3(540, 960, 5));
  // And the other way round.
  a->rectTransform()->SetAnchoredPosition({10, 20});
  UiLayout::Run();
  EXPECT_EQ(a->transform()->localPosition(), Vector3(-530, -940, 5));
  EXPECT_NEAR(a->transform()->position().x, 10.0f, 1e-3f);  // world space is screen pixels
}

TEST_F(LayoutTest, ScalerModes) {
  CanvasScaler s;
  struct Case {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    Vector2 screen;
    float dpi;
    float expected;
  };
  using M = CanvasScaler::ScaleMode;
  using S = CanvasScaler::ScreenMatchMode;
  const Case cases[] = {
      {M::SCALE_WITH_SCREEN_SIZE, S::EXPAND, {1080, 2400}, 0, 1.0f},
      {M::SCALE_WITH_SCREEN_SIZE, S::SHRINK, {1080, 2400}, 0, 1.25f},
      {M::SCALE_WITH_SCREEN_SIZE, S::EXPAND, {2160, 1920}, 0, 1.0f},
      {M::CONSTANT_PIXEL_SIZE, S::EXPAND, {500, 500}, 0, 2.0f},
      {M::CONSTANT_PHYSICAL_SIZE, S::EXPAND, {500, 500}, 144, 2.0f},  // points: 144 dpi / 72
      {M::CONSTANT_PHYSICAL_SIZE, S::EXPAND, {500, 500}, 0, 96.0f / 72.0f},  // unknown dpi: fallback 96
  };
  s.scaleFactor = 2.0f;
  for (const Case& c : cases) {
    s.uiScaleMode = c.mode;
    s.screenMatchMode = c.match;
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f);
  }
}

TEST_F(LayoutTest, LaterSiblingsAndHigherSortingOrderAreHitFirst) {
  GameObject* back = MakeCanvas(0, 0, "Back");
  GameObject* front = MakeCanvas(0, 5, "Front");
  MakeTarget("Under", back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  MakeTarget("First", front, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 200});
  MakeTarget("Second", front, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  UiLayout::Run();
  EXPECT_EQ(EventSystem::Raycast({540, 960})->name, "Second");
  EXPECT_EQ(EventSystem::Raycast({400, 960})->name, "First");
  EXPECT_EQ(EventSystem::Raycast({540, 1120})->name, "Under");
  back->GetComponent<Canvas>()->sortingOrder = 10;
  UiLayout::Run();
  EXPECT_EQ(EventSystem::Raycast({540, 960})->name, "Under");
}

}  // namespace
}  // namespace ui_test
