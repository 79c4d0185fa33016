// Batching in the UI draw list: a draw joins an earlier command of its texture when it overlaps nothing drawn in
// between, so texts between images of one sheet do not split them, and the picture stays the same.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"
#include "tests/engine/ui/ui_test_support.h"

namespace ui_test {
namespace {

class DrawBatching : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    for (auto& s : sheets) s = Sprite::Create(Texture::Solid(8, 8, Color::White()));
  }
  // A new empty canvas (the old one leaves at once).
  void ResetForTest() {
    Destroy(canvas);
    canvas = MakeCanvas();
    elements = 0;
  }
  // Every element gets its own red value so that its vertices can be found in the output.
  Color Next() { return {static_cast<float>(++elements) / 256.0f, 1, 1, 1}; }
  void AddImage(GameObject* parent, int sheet, Vector2 at, Vector2 size) {
    auto* image = MakeRect("I", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size)->AddComponent<Image>();
    image->SetSprite(sheets[sheet]);
    image->color = Next();
  }
  void AddText(GameObject* parent, Vector2 at, Vector2 size) {
    auto* text = MakeRect("T", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size)->AddComponent<Text>();
    text->text = "88";
    text->fontSize = 60;
    text->color = Next();
  }
  void AddMesh(Vector2 at) {
    GameObject* ball = MakeRect("M", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100, 100});
    ball->transform()->SetLocalScale({50, 50, 50});
    ball->AddComponent<UIMesh>()->mesh.Set(Mesh::Builtin("sphere"));
  }

  // Every pair of elements whose drawn pixels overlap comes out in hierarchy order (all of the first one's
  // vertices before the second one's): the picture is the one of drawing each element alone, in order.
  void ExpectPaintersOrder() {
    struct Seen {
      size_t first = SIZE_MAX, last = 0;
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };
    std::map<int, Seen> seen;
    const auto v = UiDrawList::Get().vertices();
    for (size_t i = 0; i < v.size(); ++i) {
      Seen& s = seen[static_cast<int>(std::lround(v[i].color.r * 256.0f))];
      s.first = std::min(s.first, i);
      s.last = i;
      s.x0 = std::min(s.x0, v[i].position.x);
      s.y0 = std::min(s.y0, v[i].position.y);
      s.x1 = std::max(s.x1, v[i].position.x);
      s.y1 = std::max(s.y1, v[i].position.y);
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(elements));
    for (auto a = seen.begin(); a != seen.end(); ++a)
      for (auto b = std::next(a); b != seen.end(); ++b) {
        const Seen &p = a->second, &q = b->second;
        if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) {
          EXPECT_LT(p.last, q.first) << "element " << a->first << " must be drawn under element " << b->first;
        }
      }
  }

  GameObject* canvas = nullptr;
  std::shared_ptr<Sprite> sheets[2];
  int elements = 0;
};

TEST_F(DrawBatching, TextBetweenImagesOfOneSheetSplitsThemOnlyWhereItOverlaps) {
  struct Case {
    const char* name;
    Vector2 first, text, second;  // image, text, image of one sheet
    size_t commands;
  };
  const Case cases[] = {
      {"all apart", {-300, 0}, {0, 0}, {300, 0}, 2},
      {"text over the first image", {0, 0}, {0, 0}, {300, 0}, 2},
      {"second image over the text", {-300, 0}, {0, 0}, {0, 0}, 3},
      {"edges touching", {-200, 0}, {0, 0}, {200, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetForTest();
    AddImage(canvas, 0, c.first, {200, 200});
    AddText(canvas, c.text, {200, 100});
    AddImage(canvas, 0, c.second, {200, 200});
    Step(1);
    EXPECT_EQ(UiDrawList::Get().commands().size(), c.commands);
    ExpectPaintersOrder();
  }
}

TEST_F(DrawBatching, MeshesClipsAndOtherTexturesAreRespected) {
  // A mesh between two images is never crossed.
  AddImage(canvas, 0, {-300, 0}, {100, 100});
  AddMesh({0, 300});
  AddImage(canvas, 0, {300, 0}, {100, 100});
  Step(1);
  ASSERT_EQ(UiDrawList::Get().commands().size(), 3u);
  EXPECT_EQ(UiDrawList::Get().commands()[1].kind, UiDrawCommand::Kind::MESH);

  // A clipped image does not join an unclipped command; a second clipped one joins the first across a text.
  ResetForTest();
  AddImage(canvas, 0, {-300, 300}, {100, 100});
  GameObject* view = MakeRect("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {1000, 300});
  view->AddComponent<RectMask2D>();
  AddImage(view, 0, {-300, 0}, {100, 100});
  AddText(view, {0, 0}, {200, 100});
  AddImage(view, 0, {300, 0}, {100, 100});
  AddImage(canvas, 1, {0, 300}, {100, 100});
  AddImage(canvas, 0, {300, 300}, {100, 100});
  Step(1);
  const auto& commands = UiDrawList::Get().commands();
  ASSERT_EQ(commands.size(), 4u);  // sheet 0, sheet 0 clipped (two images), text, sheet 1
  EXPECT_FALSE(commands[0].clipped);
  EXPECT_EQ(commands[0].vertexCount, 12u) << "the last image joined the first across the others";
  EXPECT_TRUE(commands[1].clipped);
  EXPECT_EQ(commands[1].vertexCount, 12u);
  ExpectPaintersOrder();
  // Each command's range of the vertex list is its own, in command order.
  uint32_t at = 0;
  for (const UiDrawCommand& c : commands) {
    EXPECT_EQ(c.firstVertex, at);
    at += c.vertexCount;
  }
  EXPECT_EQ(at, UiDrawList::Get().vertices().size());
}

// Random mixes of images of two sheets and texts, overlapping or not: the picture is kept and fewer commands
// are made than texture changes in hierarchy order.
TEST_F(DrawBatching, RandomMixesKeepThePicture) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-450, 450), y(-850, 850), size(40, 260);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ResetForTest();
    int changes = 0, last = -1;
    for (int i = 0; i < 30; ++i) {
      const int kind = static_cast<int>(random() % 3);  // sheet 0, sheet 1, text
      if (kind == 2)
        AddText(canvas, {x(random), y(random)}, {size(random), 100});
      else
        AddImage(canvas, kind, {x(random), y(random)}, {size(random), size(random)});
      changes += kind != last;
      last = kind;
    }
    Step(1);
    EXPECT_LT(UiDrawList::Get().commands().size(), static_cast<size_t>(changes));
    ExpectPaintersOrder();
  }
}

}  // namespace
}  // namespace ui_test
