// Graphics reuse last frame's screen vertices while nothing about them changed: every change must still reach
// the next frame's draw list exactly as a build from scratch draws it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/render/ui_batch.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_module.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

// The draw list as plain bytes: vertices in command order, then each command's texture, range and clip.
struct Snapshot {
  std::vector<UiDrawVertex> vertices;
  std::vector<std::tuple<const void*, uint32_t, uint32_t, bool, float, float, float, float>> commands;
  bool operator==(const Snapshot& o) const {
    return vertices.size() == o.vertices.size() && commands == o.commands &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(UiDrawVertex)) == 0;
  }
};

Snapshot Take() {
  const UiDrawList& list = UiDrawList::Get();
  Snapshot s;
  s.vertices.assign(list.vertices().begin(), list.vertices().end());
  for (const UiDrawCommand& c : list.commands())
    s.commands.emplace_back(c.texture.get(), c.firstVertex, c.vertexCount, c.clipped, c.clip.x, c.clip.y,
                            c.clip.width, c.clip.height);
  return s;
}

class DrawCacheTest : public UiTest {};

TEST_F(DrawCacheTest, EveryChangeReachesTheNextFrameAsAFreshBuildDrawsIt) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
  panel->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
  auto* box = MakeRect("Box", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 50}, {200, 120})->AddComponent<Image>();
  auto* label = MakeRect("Label", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {600, 160})->AddComponent<Text>();
  label->text = "1,250";
  label->fontSize = 60;
  label->outlineColor = Color(0, 0, 0, 1);
  label->outlineWidth = 3;
  auto* mask = panel->AddComponent<RectMask2D>();
  mask->SetEnabled(false);
  auto* group = panel->AddComponent<CanvasGroup>();

  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"text", [&] { label->text = "9,999"; }},
      {"text colour", [&] { label->color = Color(1, 0.8f, 0, 1); }},
      {"outline colour", [&] { label->outlineColor = Color(0.5f, 0, 0, 1); }},
      {"outline width", [&] { label->outlineWidth = 5; }},
      {"image colour", [&] { box->color = Color(1, 0, 0, 0.5f); }},
      {"button tint", [&] { box->tint = Color(0.7f, 0.7f, 0.7f, 1); }},
      {"size", [&] { box->rectTransform()->sizeDelta = {260, 90}; }},
      {"parent move", [&] { panel->rectTransform()->anchoredPosition3D.x += 37; }},
      {"parent turn", [&] { panel->transform()->SetLocalEulerAngles({0, 0, 12}); }},
      {"local position from outside", [&] { box->transform()->SetLocalPosition({5, 6, 0}); }},
      {"group alpha", [&] { group->alpha = 0.4f; }},
      {"hidden", [&] { box->gameObject()->SetActive(false); }},
      {"shown again", [&] { box->gameObject()->SetActive(true); }},
      {"clip on", [&] { mask->SetEnabled(true); }},
      {"clip resized", [&] { panel->rectTransform()->sizeDelta = {500, 700}; }},
      {"fill", [&] {
         box->type = Image::Type::FILLED;
         box->fillAmount = 0.3f;
       }},
      {"screen size", [] { Input::SetScreen(720, 1280, 320.0f); }},
  };
  Step(2);
  for (const auto& [name, change] : changes) {
    const Snapshot before = Take();
    change();
    Step(1);
    const Snapshot after = Take();
    EXPECT_FALSE(after == before) << name << ": the change did not show";
    UiDrawList::InvalidateCaches();
    UiModule::BuildDrawList();
    EXPECT_TRUE(Take() == after) << name << ": differs from a fresh build";
    // Unchanged frames draw the same again, once kept and once reused.
    for (int frame = 1; frame <= 2; ++frame) {
      Step(1);
      EXPECT_TRUE(Take() == after) << name << ": frame " << frame << " after";
    }
  }
  // The renderer got the same vertices in the same order.
  ASSERT_EQ(UiBatch::vertices().size(), UiDrawList::Get().vertices().size());
  EXPECT_EQ(std::memcmp(UiBatch::vertices().data(), UiDrawList::Get().vertices().data(),
                        UiBatch::vertices().size() * sizeof(UiDrawVertex)),
            0);
}

}  // namespace
}  // namespace ui_test
