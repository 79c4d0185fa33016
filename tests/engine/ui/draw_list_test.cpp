// What the UI hands the renderer: draw order, alpha, clipping, textures, meshes.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_module.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class DrawListTest : public UiTest {
 protected:
  Image* Box(const char* name, GameObject* parent, Vector2 position, Color color) {
    auto* image = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {100, 100})->AddComponent<Image>();
    image->color = color;
    return image;
  }
  // The colours of the drawn quads, in draw order.
  static std::vector<float> Reds() {
    std::vector<float> reds;
    const auto& v = UiDrawList::Get().vertices();
    for (size_t i = 0; i < v.size(); i += 6) reds.push_back(v[i].color.r);
    return reds;
  }
};

TEST_F(DrawListTest, HierarchyOrderCanvasOrderAndAlpha) {
  GameObject* front = MakeCanvas(0, 1, "Front");
  GameObject* back = MakeCanvas(0, 0, "Back");
  Image* parent = Box("P", front, {0, 0}, {0.3f, 1, 1, 1});
  Box("C1", parent->gameObject(), {0, 0}, {0.4f, 1, 1, 1});
  Box("C2", parent->gameObject(), {0, 0}, {0.5f, 1, 1, 1});
  Box("B", back, {0, 0}, {0.1f, 1, 1, 1});
  Step(1);
  const std::vector<float> order{0.1f, 0.3f, 0.4f, 0.5f};
  EXPECT_EQ(Reds(), order);
  // Moving a child first draws it first; a canvas group multiplies alpha; alpha 0 is not drawn.
  GameObject::Find("Front/P/C2")->transform()->SetAsFirstSibling();
  parent->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject::Find("Back/B")->GetComponent<Image>()->color.a = 0;
  Step(1);
  EXPECT_EQ(Reds(), (std::vector<float>{0.3f, 0.5f, 0.4f}));
  for (const UiDrawVertex& v : UiDrawList::Get().vertices()) EXPECT_FLOAT_EQ(v.color.a, 0.5f);
  // Everything reached the renderer's batch as one command (same texture, no clip).
  EXPECT_EQ(UiBatch::CommandCount(), 1u);
  EXPECT_EQ(UiBatch::vertices().size(), 18u);
  EXPECT_EQ(UiBatch::vertices()[0].position, Vector2(490, 910));
}

TEST_F(DrawListTest, MasksClipAndSpritesSplitCommands) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeRect("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  view->AddComponent<RectMask2D>();
  Box("Inside", view, {0, 0}, Color::White());
  Box("Outside", view, {1000, 0}, Color::White());  // wholly clipped: skipped
  Image* sprite = Box("Sprite", canvas, {0, 0}, Color::White());
  sprite->SetSprite(Sprite::Create(Texture::Solid(8, 8, Color::White())));
  Step(1);
  const auto& commands = UiDrawList::Get().commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(commands[0].clipped);
  EXPECT_EQ(commands[0].clip, Rect(390, 810, 300, 300));
  EXPECT_EQ(commands[0].vertexCount, 6u);
  EXPECT_FALSE(commands[1].clipped);
  EXPECT_EQ(commands[1].texture, sprite->sprite->texture);
  // A mask graphic that is hidden clips without drawing.
  view->AddComponent<Image>();
  view->AddComponent<Mask>()->showMaskGraphic = false;
  Step(1);
  EXPECT_EQ(UiDrawList::Get().commands().size(), 2u);
  EXPECT_EQ(UiDrawList::Get().commands()[0].vertexCount, 6u);
}

TEST_F(DrawListTest, MeshesDrawInPlaceWithTheScreenProjection) {
  GameObject* canvas = MakeCanvas();
  Box("Under", canvas, {0, 0}, Color::White());
  GameObject* ball = MakeRect("Ball", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100});
  ball->transform()->SetLocalScale({80, 80, 80});
  ball->AddComponent<UIMesh>()->mesh.Set(Mesh::Builtin("sphere"));
  Box("Over", canvas, {0, 0}, Color::White());
  Step(1);
  const auto& commands = UiBatch::commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].kind, UiBatch::Command::MESH);
  EXPECT_EQ(commands[1].model[3], Vector4(640, 960, 0, 1));
  EXPECT_FLOAT_EQ(commands[1].model[0][0], 80);
  // The screen projection maps pixels to clip space.
  const Vector4 corner = commands[1].viewProjection * Vector4(1080, 1920, 0, 1);
  EXPECT_NEAR(corner.x, 1, 1e-5f);
  EXPECT_NEAR(corner.y, 1, 1e-5f);
}

// A text outline: eight offset copies of the glyph quads in the outline colour under the white fill, in the
// text's own command; off at width 0 or with a transparent colour.
TEST_F(DrawListTest, TextOutlineDrawsUnderTheFillInTheSameCommand) {
  GameObject* canvas = MakeCanvas();
  Box("Before", canvas, {0, 0}, Color::White());
  auto* text = MakeRect("Score", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200})->AddComponent<Text>();
  text->text = "128";
  text->fontSize = 100;
  text->color = Color(1, 1, 1, 0.5f);
  Step(1);
  const size_t fill = UiDrawList::Get().vertices().size() - 6;
  const size_t commands = UiDrawList::Get().commands().size();
  ASSERT_GT(fill, 0u);
  const std::vector<UiDrawVertex> plain(UiDrawList::Get().vertices().begin() + 6, UiDrawList::Get().vertices().end());

  const Color dark(0.137f, 0.204f, 0.302f, 1);
  for (auto [color, width] : {std::pair{dark, 0.0f}, std::pair{Color(0, 0, 0, 0), 4.0f}, std::pair{dark, -2.0f}}) {
    text->outlineColor = color;
    text->outlineWidth = width;
    Step(1);
    ASSERT_EQ(UiDrawList::Get().vertices().size(), fill + 6) << width;
    for (size_t i = 0; i < fill; ++i) EXPECT_EQ(UiDrawList::Get().vertices()[6 + i].position, plain[i].position);
  }

  text->outlineColor = dark;
  text->outlineWidth = 4;
  Step(1);
  const auto v = UiDrawList::Get().vertices();
  ASSERT_EQ(v.size(), 6 + fill * 9);
  EXPECT_EQ(UiDrawList::Get().commands().size(), commands) << "no extra draw call";
  const float ppu = canvas->GetComponent<Canvas>()->scaleFactor();
  for (size_t k = 0; k < 8; ++k) {
    const UiDrawVertex& o = v[6 + k * fill];
    const float shift = glm::length(o.position - plain[0].position);
    EXPECT_NEAR(shift, 4 * ppu, 1e-3f) << "copy " << k;
    EXPECT_NEAR(o.color.r, dark.r, 1e-4f);
    EXPECT_NEAR(o.color.b, dark.b, 1e-4f);
    EXPECT_NEAR(o.color.a, 0.5f, 1e-4f) << "the text's opacity, not its colour";
  }
  for (size_t i = 0; i < fill; ++i) {
    EXPECT_EQ(v[6 + fill * 8 + i].position, plain[i].position) << "the fill last, unmoved";
    EXPECT_EQ(v[6 + fill * 8 + i].color.r, 1.0f);
  }
  // A wider outline is rebuilt from the same glyphs.
  text->outlineWidth = 8;
  Step(1);
  EXPECT_NEAR(glm::length(UiDrawList::Get().vertices()[6].position - plain[0].position), 8 * ppu, 1e-3f);
}

}  // namespace
}  // namespace ui_test
