// Layout passes reuse what has not changed: every kind of change made between two passes (fields written
// directly, setters, moves from outside, reparenting, screen size) lands exactly where a layout from scratch
// puts it, down to the grandchildren.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class LayoutReuseTest : public UiTest {};

void ExpectSamePlace(GameObject* o, const Matrix4& m, const Rect& r) {
  Matrix4 now;
  ASSERT_TRUE(UiLayout::LocalToScreen(o, now)) << o->Path();
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(now[c][k], m[c][k], 1e-3f) << o->Path() << " [" << c << "][" << k << "]";
  const Rect got = UiLayout::ScreenRect(o);
  EXPECT_NEAR(got.x, r.x, 1e-3f) << o->Path();
  EXPECT_NEAR(got.y, r.y, 1e-3f) << o->Path();
  EXPECT_NEAR(got.width, r.width, 1e-3f) << o->Path();
  EXPECT_NEAR(got.height, r.height, 1e-3f) << o->Path();
}

TEST_F(LayoutReuseTest, AChangeBetweenPassesLandsWhereAFreshLayoutPutsIt) {
  struct Case {
    const char* what;
    std::function<void(GameObject* panel, GameObject* child, GameObject* other)> change;
  };
  const Case cases[] = {
      {"panel size", [](GameObject* p, GameObject*, GameObject*) { p->rectTransform()->sizeDelta = {500, 260}; }},
      {"panel anchored position",
       [](GameObject* p, GameObject*, GameObject*) { p->rectTransform()->SetAnchoredPosition({-120, 75}); }},
      {"child anchors", [](GameObject*, GameObject* c, GameObject*) { c->rectTransform()->anchorMin = {0, 0}; }},
      {"child pivot", [](GameObject*, GameObject* c, GameObject*) { c->rectTransform()->pivot = {1, 0}; }},
      {"child scale", [](GameObject*, GameObject* c, GameObject*) { c->transform()->SetLocalScale({1.5f, 0.5f, 1}); }},
      {"child rotation",
       [](GameObject*, GameObject* c, GameObject*) { c->transform()->SetLocalEulerAngles({0, 0, 30}); }},
      {"child moved through its local position",
       [](GameObject*, GameObject* c, GameObject*) { c->transform()->SetLocalPosition({33, -21, 0}); }},
      {"child moved to another parent",
       [](GameObject*, GameObject* c, GameObject* o) { c->transform()->SetParent(o->transform(), false); }},
      {"screen size", [](GameObject*, GameObject*, GameObject*) { Input::SetScreen(720, 1280, 320.0f); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input::SetScreen(1080, 1920, 420.0f);
    GameObject* canvas = MakeCanvas(0.5f);
    GameObject* panel = MakeTarget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 300});
    GameObject* other = MakeTarget("Other", canvas, {0, 0}, {0, 0}, {200, 200}, {300, 300}, {0, 0});
    GameObject* child = MakeTarget("Child", panel, {0.5f, 1}, {1, 1}, {10, -20}, {-40, 80});
    GameObject* grandchild = MakeTarget("Grandchild", child, {0, 0}, {1, 1}, {5, 5}, {-10, -10});
    UiLayout::Run();
    UiLayout::Run();  // a pass with nothing changed
    k.change(panel, child, other);
    UiLayout::Run();
    GameObject* objects[] = {panel, child, grandchild, other};
    Matrix4 m[4];
    Rect r[4];
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(UiLayout::LocalToScreen(objects[i], m[i]));
      r[i] = UiLayout::ScreenRect(objects[i]);
    }
    // From scratch: nothing remembered.
    UiLayout::Reset();
    UiLayout::Run();
    for (int i = 0; i < 4; ++i) ExpectSamePlace(objects[i], m[i], r[i]);
    Destroy(canvas);
    Step(1);
  }
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// What a pass leaves behind for the objects given: where each is (or that none was reached), its anchored
// position after the pass, and every canvas's element list.
struct LayoutSnapshot {
  std::vector<std::tuple<bool, std::vector<float>, Vector3>> objects;
  std::vector<std::tuple<GameObject*, std::vector<float>, bool, bool, bool, bool, bool>> elements;
  bool operator==(const LayoutSnapshot&) const = default;
};

LayoutSnapshot TakeLayout(std::initializer_list<GameObject*> objects) {
  LayoutSnapshot s;
  for (GameObject* o : objects) {
    Matrix4 m;
    const bool reached = UiLayout::LocalToScreen(o, m);
    const Rect r = UiLayout::ScreenRect(o);
    std::vector<float> v{r.x, r.y, r.width, r.height};
    if (reached) v.insert(v.end(), &m[0][0], &m[0][0] + 16);
    s.objects.emplace_back(reached, v, o->rectTransform()->anchoredPosition3D);
  }
  for (const Canvas* c : UiLayout::Canvases())
    for (const UiElement& e : c->elements())
      s.elements.emplace_back(e.object, std::vector<float>{e.clip.x, e.clip.y, e.clip.width, e.clip.height, e.alpha},
                              e.clipped, e.interactable, e.blocksRaycasts, e.drawGraphic, e.graphic != nullptr);
  return s;
}

// The frame-start pass is skipped when nothing changed since the last pass; any change made in between,
// fields written directly included, must leave what a full pass leaves.
TEST_F(LayoutReuseTest, APassSkippedForNoChangeLeavesWhatAFullPassLeaves) {
  struct Case {
    const char* what;
    std::function<void(GameObject* canvas, GameObject* panel, GameObject* child, GameObject* empty)> change;
  };
  const Case cases[] = {
      {"nothing", [](GameObject*, GameObject*, GameObject*, GameObject*) {}},
      {"anchored position written",
       [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->rectTransform()->anchoredPosition3D.y += 9; }},
      {"size written", [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->rectTransform()->sizeDelta.x = 77; }},
      {"moved through its local position",
       [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->transform()->SetLocalPosition({4, 5, 0}); }},
      {"turned", [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->transform()->SetLocalEulerAngles({0, 0, 5}); }},
      {"group alpha",
       [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->GetComponent<CanvasGroup>()->alpha = 0.25f; }},
      {"group blocks raycasts",
       [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"image disabled",
       [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->GetComponent<Image>()->SetEnabled(false); }},
      {"empty object hidden", [](GameObject*, GameObject*, GameObject*, GameObject* e) { e->SetActive(false); }},
      {"clip switched on",
       [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->GetComponent<RectMask2D>()->SetEnabled(true); }},
      {"mask graphic hidden",
       [](GameObject*, GameObject* p, GameObject*, GameObject*) { p->AddComponent<Mask>()->showMaskGraphic = false; }},
      {"sibling order", [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->transform()->SetAsLastSibling(); }},
      {"moved to another parent",
       [](GameObject* k, GameObject*, GameObject* c, GameObject*) { c->transform()->SetParent(k->transform(), false); }},
      {"scaler resolution",
       [](GameObject* k, GameObject*, GameObject*, GameObject*) { k->GetComponent<CanvasScaler>()->referenceResolution = {1000, 1920}; }},
      {"screen size", [](GameObject*, GameObject*, GameObject*, GameObject*) { Input::SetScreen(720, 1280, 320.0f); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input::SetScreen(1080, 1920, 420.0f);
    GameObject* canvas = MakeCanvas(0.5f);
    GameObject* panel = MakeTarget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 300});
    panel->AddComponent<CanvasGroup>();
    panel->AddComponent<RectMask2D>()->SetEnabled(false);
    GameObject* child = MakeTarget("Child", panel, {0.5f, 1}, {1, 1}, {10, -20}, {-40, 80});
    MakeTarget("Sibling", panel, {0, 0}, {0, 0}, {300, 0}, {100, 100});
    GameObject* empty = MakeRect("Empty", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    UiLayout::Run();
    k.change(canvas, panel, child, empty);
    const bool ran = UiLayout::RunIfChanged();
    EXPECT_EQ(ran, k.what != std::string("nothing"));
    const LayoutSnapshot skipped = TakeLayout({canvas, panel, child, empty});
    UiLayout::Run();
    EXPECT_TRUE(TakeLayout({canvas, panel, child, empty}) == skipped);
    Destroy(canvas);
    Step(1);
  }
}

}  // namespace
}  // namespace ui_test
