// Pointer events: order of a tap, drag threshold, capture, bubbling, filters, multi-touch, world input.
#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {
 protected:
  int Next() const { return Time::frameCount() + 1; }
  void Tap(Vector2 p, int pointer = 0) {
    ScriptedInput::Tap(Next(), p, pointer);
    Step(2);
  }
  // Press, move in `steps` frames, release.
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    ScriptedInput::Drag(Next(), from, to, steps);
    Step(steps + 2);
  }
};

TEST_F(EventSystemTest, DragPastTheThresholdDeliversDragEventsAndNoClick) {
  GameObject* canvas = MakeCanvas();
  GameObject* list = MakeTarget("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
  // The item only clicks; down and drags bubble to the list.
  GameObject* item = MakeRect("Item", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  item->AddComponent<Image>();
  item->AddComponent<ClickOnly>()->log = &log;

  Drag({540, 960}, {540, 1160});
  EXPECT_EQ(log, (Log{"List:enter", "List:down", "List:init", "List:begin", "List:drag", "List:drag", "List:drag",
                      "List:drag", "List:up", "List:end", "List:exit"}));
  // Drag positions follow the pointer, wherever it is.
  EXPECT_EQ(list->GetComponent<Recorder>()->dragPositions.back(), Vector2(540, 1160));

  // A move below the threshold (26 px at 420 dpi) still clicks.
  log.clear();
  Drag({540, 960}, {560, 960}, 2);
  EXPECT_EQ(log, (Log{"List:enter", "List:down", "List:init", "List:up", "Item:click", "List:exit"}));
}

TEST_F(EventSystemTest, ThresholdScalesWithDpiAndCancelsClicksWithoutADragTarget) {
  GameObject* canvas = MakeCanvas();
  GameObject* button = MakeRect("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
  button->AddComponent<Image>();
  button->AddComponent<ClickOnly>()->log = &log;
  struct Case {
    float dpi, move;
    bool clicks;
  };
  const Case cases[] = {{160, 9, true}, {160, 11, false}, {420, 25, true}, {420, 28, false}, {640, 39, true}};
  for (const Case& c : cases) {
    Input::SetScreen(1080, 1920, c.dpi);
    log.clear();
    Drag({540, 960}, {540 + c.move, 960}, 2);
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.move << " px");
    EXPECT_EQ(log, c.clicks ? Log{"Button:click"} : Log{});
  }
}

TEST_F(EventSystemTest, ThePressedObjectCapturesThePointer) {
  GameObject* canvas = MakeCanvas();
  MakeTarget("A", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {300, 300});
  MakeTarget("B", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 300});
  EventSystem::SetDragThreshold(10000);  // no drag: just capture
  Drag({340, 960}, {740, 960}, 2);
  // A keeps the press: up goes to A, no click anywhere; B only sees the pointer pass.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:init", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
  panel->AddComponent<ClickOnly>()->log = &log;
  GameObject* middle = MakeRect("Middle", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* icon = MakeRect("Icon", middle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  icon->AddComponent<Image>();
  Tap({540, 960});
  EXPECT_EQ(log, Log{"Panel:click"});
  // Nothing is hit where no graphic is, even inside the panel's rectangle.
  log.clear();
  Tap({540 + 200, 960});
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, DisabledInactiveOrBlockedElementsReceiveNothing) {
  struct Case {
    const char* name;
    void (*apply)(GameObject* target, GameObject* group);
    Log expected;
  };
  const Case cases[] = {
      {"handler disabled", [](GameObject* t, GameObject*) { t->GetComponent<ClickOnly>()->SetEnabled(false); }, {}},
      {"object inactive", [](GameObject* t, GameObject*) { t->SetActive(false); }, {"Back:click"}},
      {"parent inactive", [](GameObject*, GameObject* g) { g->SetActive(false); }, {"Back:click"}},
      {"graphic disabled", [](GameObject* t, GameObject*) { t->GetComponent<Image>()->SetEnabled(false); }, {"Back:click"}},
      {"not a raycast target", [](GameObject* t, GameObject*) { t->GetComponent<Image>()->raycastTarget = false; },
       {"Back:click"}},
      {"group not interactable", [](GameObject*, GameObject* g) { g->GetComponent<CanvasGroup>()->interactable = false; }, {}},
      {"group lets rays through", [](GameObject*, GameObject* g) { g->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
       {"Back:click"}},
      {"group disabled", [](GameObject*, GameObject* g) {
         auto* group = g->GetComponent<CanvasGroup>();
         group->interactable = false;
         group->SetEnabled(false);
       }, {"Front:click"}},
      {"nothing changed", [](GameObject*, GameObject*) {}, {"Front:click"}},
  };
  for (const Case& c : cases) {
    Application::Get().ResetForTests();
    log.clear();
    GameObject* canvas = MakeCanvas();
    GameObject* back = MakeRect("Back", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back->AddComponent<Image>();
    back->AddComponent<ClickOnly>()->log = &log;
    GameObject* group = MakeRect("Group", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    group->AddComponent<CanvasGroup>();
    GameObject* front = MakeRect("Front", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    front->AddComponent<Image>();
    front->AddComponent<ClickOnly>()->log = &log;
    c.apply(front, group);
    Tap({540, 960});
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST_F(EventSystemTest, AnObjectSwitchedOffWhilePressedGetsNoUp) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeTarget("A", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  ScriptedInput::Press(Next(), {540, 960});
  Step(1);
  a->SetActive(false);
  ScriptedInput::Release(Next(), {540, 960});
  Step(2);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:init"}));
}

TEST_F(EventSystemTest, MasksClipHits) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeRect("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  view->AddComponent<RectMask2D>();
  MakeTarget("Wide", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
  UiLayout::Run();
  EXPECT_EQ(EventSystem::Raycast({540, 960})->name, "Wide");
  EXPECT_EQ(EventSystem::Raycast({540 + 300, 960}), nullptr);  // inside Wide, outside the mask
  view->GetComponent<RectMask2D>()->SetEnabled(false);
  UiLayout::Run();
  EXPECT_EQ(EventSystem::Raycast({540 + 300, 960})->name, "Wide");
  // A Mask clips by its own graphic's rectangle, and a hidden mask graphic still takes hits.
  view->AddComponent<Image>();
  auto* mask = view->AddComponent<Mask>();
  mask->showMaskGraphic = false;
  UiLayout::Run();
  EXPECT_EQ(EventSystem::Raycast({540 + 300, 960}), nullptr);
  EXPECT_EQ(EventSystem::Raycast({540 + 150, 960 + 150})->name, "View");
}

TEST_F(EventSystemTest, MultiTouchDeliversEveryFingerOnlyWhenOn) {
  GameObject* canvas = MakeCanvas();
  MakeRect("Left", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {300, 300})->AddComponent<ClickOnly>()->log = &log;
  MakeRect("Right", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {300, 300})->AddComponent<ClickOnly>()->log = &log;
  for (const char* name : {"Left", "Right"}) GameObject::Find(std::string("Canvas/") + name)->AddComponent<Image>();
  for (const bool multi : {true, false}) {
    Input::SetMultiTouchEnabled(multi);
    log.clear();
    const int f = Next();
    ScriptedInput::Press(f, {240, 960}, 0);
    ScriptedInput::Press(f, {840, 960}, 1);
    ScriptedInput::Release(f + 1, {240, 960}, 0);
    ScriptedInput::Release(f + 1, {840, 960}, 1);
    Step(3);
    EXPECT_EQ(log, multi ? (Log{"Left:click", "Right:click"}) : (Log{"Left:click"}));
  }
}

// A board that takes the taps and drags the UI in front of it does not.
class Board : public Behaviour, public IPointerClickHandler, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<Vector2> taps;
  Vector2 dragFrom{0, 0}, dragTo{0, 0};
  int drags = 0;
  void OnPointerClick(PointerEventData& e) override { taps.push_back(e.position); }
  void OnBeginDrag(PointerEventData& e) override { dragFrom = e.pressPosition; }
  void OnDrag(PointerEventData& e) override { ++drags; }
  void OnEndDrag(PointerEventData& e) override { dragTo = e.position; }
};

TEST_F(EventSystemTest, WorldInputGoesThroughAFullScreenCatcherBehindTheUi) {
  GameObject* world = MakeCanvas(0, -100, "World");
  GameObject* catcher = MakeRect("Catcher", world, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  catcher->AddComponent<Image>()->color = Color::Clear();
  auto* board = catcher->AddComponent<Board>();
  GameObject* hud = MakeCanvas(0, 0, "Hud");
  MakeRect("Pause", hud, {1, 1}, {1, 1}, {-100, -100}, {150, 150})->AddComponent<ClickOnly>()->log = &log;
  GameObject::Find("Hud/Pause")->AddComponent<Image>();

  Tap({980, 1820});
  EXPECT_EQ(log, Log{"Pause:click"});
  EXPECT_TRUE(board->taps.empty());
  Tap({300, 500});
  ASSERT_EQ(board->taps.size(), 1u);
  EXPECT_EQ(board->taps[0], Vector2(300, 500));
  Drag({300, 500}, {700, 500});
  EXPECT_EQ(board->dragFrom, Vector2(300, 500));
  EXPECT_EQ(board->dragTo, Vector2(700, 500));
  EXPECT_EQ(board->drags, 4);
  EXPECT_EQ(board->taps.size(), 1u);
}

}  // namespace
}  // namespace ui_test
