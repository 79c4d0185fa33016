// The shared popup recipes: drop-in and reveal with their values, the open-popup count, the failed-video shake.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "tests/support/engine_fixture.h"
#include "ui/popups/recipe_popup.h"

namespace {

using namespace engine;
using Quarno::Node;
using Quarno::Popups::RecipeKind;
using Quarno::Popups::RecipePopup;

// A popup counting itself into a local counter, like a board popup into the board's count.
struct CountedPopup : RecipePopup {
  // Not owned. MakePopup points it at the fixture's count while the object is still inactive;
  // until then it is null, and PopLayerCounter hands that null on.
  int* counter = nullptr;
  // Goes up once per finished closing: two rounds of show and hide leave it at 2.
  int cleanUps = 0;
  // Returning the address rather than the number lets the popup code change the count in place, so
  // the test reads the result from its own field.
  int* PopLayerCounter() override { return counter; }
  void CleanUp() override { ++cleanUps; }
};

class PopupRecipeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
  }
  // Builds the object inactive, adds the Parts from left to right, then the node, and sets
  // states.create before activating. The node therefore wakes with its Image or CanvasGroup beside
  // it and its starting visibility already decided; activating earlier would wake it with neither.
  template <class N = Node, class... Parts>
  N* Child(GameObject* parent, const char* name, bool shown) {
    GameObject* go = GameObject::Create(name, parent->transform(), true);
    go->SetActive(false);
    (go->AddComponent<Parts>(), ...);
    N* n = go->AddComponent<N>();
    n->states.create = shown;
    go->SetActive(true);
    return n;
  }
  // The recipe kind and the counter are set before the popup wakes, while the child nodes are
  // wired after it, ahead of the one frame stepped at the end. Other recipe values can still be
  // changed by the test afterwards, as long as that happens before Show. The fixture remembers
  // just the latest popup.
  CountedPopup* MakePopup(RecipeKind kind) {
    GameObject* go = GameObject::Create("Popup", canvas->transform(), true);
    go->SetActive(false);
    popup = go->AddComponent<CountedPopup>();
    popup->recipe.kind = kind;
    popup->counter = &count;
    go->SetActive(true);
    popup->background = Child<Node, Image>(go, "Dim", false);
    popup->rootNode = Child<Node, CanvasGroup>(go, "Root", true);
    popup->decoration = Child<Node, Image>(go, "Light", false);
    popup->element1 = Child<Node, Image>(go, "Element", false);
    popup->title1 = Child<Node, Image>(go, "Title", false);
    popup->closeButton = Child<Quarno::Entities::Button, Image>(go, "Close", false);
    popup->videoButton = Child<Quarno::Entities::Button, Image>(go, "Video", true);
    Step(1);
    return popup;
  }
  // Adding 0.5 before the cast rounds to the nearest of 60 frames per second instead of cutting
  // down: 0.4 gives 24 frames and 0.15 gives 9.
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  static float Y(Node* n) { return Quarno::Node_Position::GetPositionY(n); }
  static float Fade(Node* n) { return Quarno::Node_Color::GetFade(n); }

  GameObject* canvas = nullptr;
  CountedPopup* popup = nullptr;
  // Shared between the fixture and the popup through its counter pointer; a test may also write it
  // directly to act as the board.
  int count = 0;
};

// The root starts at 600 and falls 560, so it rests at 40. Closing lifts it by 100 to 140, and the
// second round proves that Show puts it back at 600 with no fade left over from the closing.
TEST_F(PopupRecipeTest, DropInFallsFromItsStartAndCountsUntilTheClosingEnds) {
  auto* p = MakePopup(RecipeKind::DROP_IN);
  p->recipe.counts = true;
  p->recipe.dimAlpha = 0.8;
  p->recipe.startY = 600;
  p->recipe.drop = 560;
  for (int round = 0; round < 2; ++round) {
    p->Show();
    EXPECT_TRUE(p->IsShown());
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(Y(p->rootNode.Get()), 600);
    EXPECT_FLOAT_EQ(Fade(p->rootNode.Get()), 0);
    Seconds(0.5);
    EXPECT_NEAR(Y(p->rootNode.Get()), 40, 0.5);
    EXPECT_NEAR(Fade(p->rootNode.Get()), 1, 1e-3);
    EXPECT_NEAR(Fade(p->background.Get()), 0.8, 1e-3);
    EXPECT_NEAR(p->background->GetComponent<Image>()->color.r, 0, 1e-6);

    bool hidden = false;
    // Closing takes more than 24 frames and at most 36. Until it ends the popup stays shown and
    // counted, and the hide action has not run.
    p->Hide([&] { hidden = true; });
    Seconds(0.4);
    EXPECT_TRUE(p->IsShown());  // still closing: counted, hide action pending
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(hidden);
    // Were this call accepted, the count would become 2 or the closing would be cancelled; the
    // checks after it expect the closing to finish as if nothing had been asked.
    p->Show();  // ignored while closing
    Seconds(0.2);
    EXPECT_FALSE(p->IsShown());
    EXPECT_TRUE(hidden);
    EXPECT_EQ(count, 0);
    EXPECT_NEAR(Y(p->rootNode.Get()), 140, 0.5);
  }
  EXPECT_EQ(p->cleanUps, 2);
}

TEST_F(PopupRecipeTest, TheCountNeverGoesBelowZeroAndOnlyCountingPopupsMoveIt) {
  auto* p = MakePopup(RecipeKind::DROP_IN);
  p->Show();
  EXPECT_EQ(count, 0);  // not a counting popup
  p->OnClose();
  Seconds(0.6);
  // Switched only after the first closing has ended, so each opening and its closing see the same
  // setting.
  p->recipe.counts = true;
  p->Show();
  EXPECT_EQ(count, 1);
  // The popup is still open and counted here, so a plain decrement on closing would give -1; the
  // count has to stop at 0.
  count = 0;  // the board screen opened and reset the count
  p->OnClose();
  Seconds(0.6);
  EXPECT_EQ(count, 0);
}

// Two seconds cover the whole reveal. The dim layer goes from white, 1, down to 0.12, and the
// close button rises from its start of 200 to 400, then sinks to 300 as the popup closes.
TEST_F(PopupRecipeTest, RevealGrowsTheElementDropsTheTitleAndRaisesTheCloseButton) {
  auto* p = MakePopup(RecipeKind::REVEAL);
  p->recipe.closeStartY = 200;
  p->Show();
  EXPECT_TRUE(p->element1->states.create);
  EXPECT_NEAR(p->background->GetComponent<Image>()->color.r, 1, 1e-6);  // white flash
  // The cast holds because MakePopup created this node as an Entities::Button.
  auto* close = static_cast<Quarno::Entities::Button*>(p->closeButton.Get());
  EXPECT_TRUE(close->IsInteractable());  // takes taps from the start
  Seconds(2);
  EXPECT_NEAR(Quarno::Node_Scale::GetScale(p->element1.Get()), 300, 0.5);
  EXPECT_NEAR(Y(p->title1.Get()), -500, 0.5);
  EXPECT_NEAR(Y(close), 400, 0.5);
  EXPECT_NEAR(Fade(close), 1, 1e-3);
  EXPECT_NEAR(p->background->GetComponent<Image>()->color.r, 0.12, 1e-3);
  EXPECT_NEAR(Fade(p->decoration.Get()), 0.4, 1e-3);
  p->OnClose();
  // Checked before any frame is stepped: OnClose itself takes the button out of use, so a second
  // tap during the closing finds it locked.
  EXPECT_FALSE(close->IsInteractable());
  Seconds(0.6);
  EXPECT_FALSE(p->IsShown());
  EXPECT_NEAR(Y(close), 300, 0.5);
}

// No frame is stepped between the calls, so showing, counting, hiding and uncounting must all
// happen inside Show and OnClose.
TEST_F(PopupRecipeTest, NoneShowsAndHidesAtOnce) {
  auto* p = MakePopup(RecipeKind::NONE);
  p->recipe.counts = true;
  p->Show();
  EXPECT_TRUE(p->IsShown());
  EXPECT_EQ(count, 1);
  p->OnClose();
  EXPECT_FALSE(p->IsShown());
  EXPECT_EQ(count, 0);
}

TEST_F(PopupRecipeTest, TheFailedVideoShakeEndsWhereItStartedThenRunsItsEndStep) {
  auto* p = MakePopup(RecipeKind::DROP_IN);
  p->Show();
  // A position away from the origin tells a shake that returns to its start from one that returns
  // to zero.
  Quarno::Node_Position::SetPosition(p->videoButton.Get(), 120, -300);
  int ends = 0;
  p->ShakeVideoButton([&] { ++ends; });
  // After 9 frames the button is off its place and the end step has not run; 18 frames later it is
  // back at 120 and the step has run exactly once.
  Seconds(0.15);
  EXPECT_GT(std::abs(Quarno::Node_Position::GetPositionX(p->videoButton.Get()) - 120), 1.0f);
  EXPECT_EQ(ends, 0);
  Seconds(0.3);
  EXPECT_NEAR(Quarno::Node_Position::GetPositionX(p->videoButton.Get()), 120, 1e-3);
  EXPECT_NEAR(Y(p->videoButton.Get()), -300, 1e-3);
  EXPECT_EQ(ends, 1);
}

TEST_F(PopupRecipeTest, TheRecipeRowComesFromTheFile) {
  const auto file = nlohmann::json::parse(R"({"objects": [{"name": "P", "components": [
    {"RectTransform": {}},
    {"Quarno::Popups::RecipePopup": {"recipe": {"kind": "DROP_IN", "dimAlpha": 0.8, "startY": 600, "drop": 560,
      "counts": true, "slowLightSpin": true}}}]}]})");
  // The dormant build reads the row into the component first and WakeDormant starts the object
  // afterwards, so the values are in place when the popup wakes.
  BuildResult built = SceneFile::BuildDormant(file, "inline");
  ASSERT_TRUE(built.ok()) << built.error;
  World::Get().WakeDormant(built.objects);
  auto* p = built.objects[0]->GetComponent<RecipePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->recipe.kind, RecipeKind::DROP_IN);
  EXPECT_DOUBLE_EQ(p->recipe.dimAlpha, 0.8);
  EXPECT_DOUBLE_EQ(p->recipe.startY, 600);
  EXPECT_DOUBLE_EQ(p->recipe.drop, 560);
  EXPECT_TRUE(p->recipe.counts);
  EXPECT_TRUE(p->recipe.slowLightSpin);
  // The row does not mention this key, so it keeps its default.
  EXPECT_FALSE(p->recipe.videoPulse);
}

}  // namespace
