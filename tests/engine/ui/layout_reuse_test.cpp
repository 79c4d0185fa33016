// Layout passes reuse what has not changed: every kind of change made between two passes (fields written
// directly, setters, moves from outside, reparenting, screen size) lands exactly where a layout from scratch
// puts it, down to the grandchildren.
#include <functional>

#include <gtest/gtest.h>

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
