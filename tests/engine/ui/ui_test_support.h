// Helpers for UI tests: canvases and rectangles in a few lines, and a component that records the pointer
// events it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {

using namespace engine;

// Appends "<object>:<event>" to a shared log for every pointer event.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Vector2> dragPositions;
  void Note(const char* e) {
    if (log) log->push_back(gameObject()->name + ":" + e);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    dragPositions.push_back(e.position);
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Only clicks: a plain button-like handler.
class ClickOnly : public Behaviour, public IPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerClick(PointerEventData&) override {
    if (log) log->push_back(gameObject()->name + ":click");
  }
};

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetScreen(1080, 1920, 420.0f);
  }
  void TearDown() override {
    Input::SetScreen(1080, 1920, 420.0f);
    EngineTest::TearDown();
  }

  // A canvas scaled to 1080 x 1920 matching width (0) or height (1).
  static GameObject* MakeCanvas(float match = 0.0f, int sortingOrder = 0, const char* name = "Canvas") {
    GameObject* go = GameObject::Create(name, nullptr, true);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = match;
    return go;
  }
  static GameObject* MakeRect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent->transform(), true);
    RectTransform* rt = go->rectTransform();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->SetAnchoredPosition(position);
    rt->sizeDelta = size;
    return go;
  }
  // A rectangle with an image and a recorder.
  GameObject* MakeTarget(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                         Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = MakeRect(name, parent, anchorMin, anchorMax, position, size, pivot);
    go->AddComponent<Image>();
    go->AddComponent<Recorder>()->log = &log;
    return go;
  }
  std::vector<std::string> log;
};

}  // namespace ui_test
