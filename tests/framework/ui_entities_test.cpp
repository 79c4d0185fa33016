// Scene-controller base, button and text entities, driven through the UI layer's pointer events.
#include <gtest/gtest.h>

#include "engine/app/time.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/button.h"
#include "framework/controller.h"
#include "framework/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

struct CountingController : Quarno::Controllers::Controller {
  int pauses = 0, resumes = 0;
  void OnPause() override { ++pauses; }
  void OnResume() override { ++resumes; }
};

// A node that shows itself at start.
struct Shown : Quarno::Node {};
ENGINE_REGISTER_COMPONENT_AS(Shown, "Test::Shown");

class UiEntitiesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetScreen(1080, 1920, 420);
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }
  // A 400 x 200 button at the screen centre with an image showing `sprite`, created at start.
  Quarno::Entities::Button* MakeButton(std::shared_ptr<Sprite> sprite = nullptr) {
    GameObject* go = GameObject::Create("Button", canvas->transform(), true);
    go->SetActive(false);
    go->rectTransform()->sizeDelta = {400, 200};
    go->AddComponent<Image>()->SetSprite(std::move(sprite));
    auto* b = go->AddComponent<Quarno::Entities::Button>();
    b->states.create = true;
    b->pointerDown.AddListener([this] { log.push_back("down"); });
    b->pointerUp.AddListener([this] { log.push_back("up"); });
    b->pointerClick.AddListener([this] { log.push_back("click"); });
    b->pointerMove.AddListener([this] { log.push_back("move"); });
    go->SetActive(true);
    Step(1);
    return b;
  }
  int Next() const { return Time::frameCount() + 1; }
  static int Count(const Log& l, const std::string& s) { return static_cast<int>(std::count(l.begin(), l.end(), s)); }
  GameObject* canvas = nullptr;
  Log log;
};

TEST_F(UiEntitiesTest, PressHoldAndReleaseRunTheStepsAndThePressAnimation) {
  auto* b = MakeButton();
  b->buttonScale.onPointerDown = {0.9, 0.1};
  b->buttonScale.onPointerUp = {1.0, 0.1};
  ScriptedInput::Press(Next(), {540, 960});
  Step(1);
  EXPECT_TRUE(b->active);
  EXPECT_EQ(log, (Log{"down", "move"}));  // the press frame's physics step already repeats
  ASSERT_TRUE(b->GetTween("button.animation").IsPlaying());
  Step(20);  // held: the move handlers run every physics step
  EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-4f);
  EXPECT_GE(Count(log, "move"), 20);
  const int moves = Count(log, "move");
  ScriptedInput::Release(Next(), {540, 960});
  Step(1);
  EXPECT_FALSE(b->active);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"up", "click"}));  // a tap: down, up, then click
  Step(20);
  EXPECT_EQ(Count(log, "move"), moves);  // released: no more repeats
  EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(UiEntitiesTest, ADownAnimationStillRunningIsReplacedByTheUpOne) {
  auto* b = MakeButton();
  b->buttonScale.onPointerDown = {0.5, 1.0};
  b->buttonScale.onPointerUp = {1.2, 0.5};
  ScriptedInput::Tap(Next(), {540, 960});
  Step(3);
  int named = 0;
  for (const auto& s : b->GetTweens()) named += s.Id() == "button.animation";
  EXPECT_EQ(named, 1);  // only the up animation is left
  // Stopping the node's other tweens spares it; a full reset does not.
  b->StopTweens(false);
  EXPECT_TRUE(b->GetTween("button.animation").IsPlaying());
  Step(40);
  EXPECT_NEAR(b->transform()->localScale().x, 1.2f, 1e-4f);
  b->StopTweens(true);
  EXPECT_TRUE(b->GetTweens().empty());
}

TEST_F(UiEntitiesTest, ANonInteractableButtonTracksThePressButRunsNothingUntilEnabled) {
  auto* b = MakeButton();
  b->DisableInteractions();
  ScriptedInput::Press(Next(), {540, 960});
  Step(5);
  EXPECT_TRUE(b->active);
  EXPECT_TRUE(log.empty());
  b->EnableInteractions();  // still held: the repeat starts with the next physics step
  Step(1);
  EXPECT_EQ(log, Log{"move"});
  ScriptedInput::Release(Next(), {540, 960});
  Step(1);
  b->SetInteractions(false);
  log.clear();
  b->Click();  // Click ignores interactable
  EXPECT_EQ(log, Log{"click"});
  b->OnMove();  // OnMove does not
  EXPECT_EQ(log, Log{"click"});
}

TEST_F(UiEntitiesTest, SpritesAreCapturedAtCreationAndSwappedByEvent) {
  auto normal = Sprite::Create(Texture::Solid(40, 20, Color::White()));
  auto pressed = Sprite::Create(Texture::Solid(60, 30, Color::White()));
  auto disabled = Sprite::Create(Texture::Solid(10, 10, Color::White()));
  auto* b = MakeButton(normal);
  EXPECT_EQ(b->buttonSprites.onPointerUp.shared(), normal);
  EXPECT_EQ(b->buttonSprites.onEnabled.shared(), normal);
  b->buttonSprites.onPointerDown.Set(pressed);
  b->buttonSprites.onDisabled.Set(disabled);
  auto* image = b->GetComponent<Image>();
  ScriptedInput::Press(Next(), {540, 960});
  Step(1);
  EXPECT_EQ(image->sprite.shared(), pressed);
  EXPECT_EQ(b->gameObject()->rectTransform()->sizeDelta, Vector2(60, 30));  // sized to the sprite
  ScriptedInput::Release(Next(), {540, 960});
  Step(1);
  EXPECT_EQ(image->sprite.shared(), normal);
  b->DisableInteractions();
  EXPECT_EQ(image->sprite.shared(), disabled);
  b->EnableInteractions();
  EXPECT_EQ(image->sprite.shared(), normal);
}

TEST_F(UiEntitiesTest, ASlicedButtonKeepsItsSizeThroughPressesAndInteractionChanges) {
  auto pill = Sprite::Create(Texture::Solid(40, 20, Color::White()));
  auto* b = MakeButton(pill);
  auto* image = b->GetComponent<Image>();
  image->type = Image::Type::SLICED;
  ScriptedInput::Press(Next(), {540, 960});
  ScriptedInput::Release(Next() + 1, {540, 960});
  Step(3);
  b->DisableInteractions();
  b->EnableInteractions();
  EXPECT_EQ(image->sprite.shared(), pill);
  EXPECT_EQ(b->gameObject()->rectTransform()->sizeDelta, Vector2(400, 200));
}

TEST_F(UiEntitiesTest, TheStartStepRunsOnlyWhenTheButtonIsTheObjectsOnlyNode) {
  GameObject* alone = GameObject::Create("Alone", canvas->transform(), true);
  alone->AddComponent<Quarno::Entities::Button>();  // not marked created: hidden by its start step
  GameObject* shared = GameObject::Create("Shared", canvas->transform(), true);
  shared->AddComponent<Quarno::Entities::Button>();
  shared->AddComponent<Shown>()->autocreate = true;
  Step(2);
  EXPECT_FALSE(alone->activeSelf());
  EXPECT_TRUE(shared->activeSelf());
}

TEST_F(UiEntitiesTest, TextFillsNumberedPlaceholders) {
  GameObject* go = GameObject::Create("Label", canvas->transform(), true);
  go->SetActive(false);
  auto* ui = go->AddComponent<engine::Text>();
  auto* t = go->AddComponent<Quarno::Entities::Text>();
  t->states.create = true;
  go->SetActive(true);
  struct Case {
    std::string templ;
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::string expected;
  };
  const Case cases[] = {
      {"^1/^2", {}, {3, 10}, "3/10"},
      {"^1/^2", {}, {3}, "3/^2"},
      {"^2 of ^1, ^1 again", {"a", "b"}, {}, "b of a, a again"},
      {"^10", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10"},  // ^1 is replaced first: "1" then "0"
      {"no placeholders", {}, {7}, "no placeholders"},
  };
  for (const Case& c : cases) {
    t->SetText(c.templ);
    EXPECT_EQ(ui->text, c.templ);
    if (c.strings.empty()) t->SetData(c.ints);
    else t->SetData(c.strings);
    EXPECT_EQ(ui->text, c.expected) << c.templ;
    EXPECT_EQ(t->parameter, c.templ);  // the template is kept
  }
  // Without a UI text nothing happens.
  GameObject* bare = GameObject::Create("Bare");
  auto* none = bare->AddComponent<Quarno::Entities::Text>();
  none->SetText("^1");
  none->SetData(std::vector<int>{1});
  EXPECT_EQ(none->parameter, "^1");
}

TEST_F(UiEntitiesTest, ControllerPauseHooksRunOnlyOnRealTransitions) {
  auto* c = GameObject::Create("Controller")->AddComponent<CountingController>();
  c->Pause();
  c->Pause();
  EXPECT_EQ(c->pauses, 1);
  EXPECT_TRUE(c->IsPause());
  c->Resume();
  c->Resume();
  EXPECT_EQ(c->resumes, 1);
  c->SwitchPause();
  c->SwitchPause();
  EXPECT_EQ(c->pauses, 2);
  EXPECT_EQ(c->resumes, 2);
  EXPECT_FALSE(c->IsPause());
  EXPECT_EQ(c->GetWidth(), 1080.0f);
  EXPECT_EQ(c->GetHeight(), 1920.0f);
  EXPECT_EQ(c->GetCamera(), nullptr);
  ScriptedInput::Press(Next(), {100, 200});
  Step(1);
  EXPECT_EQ(c->GetMousePosition(), Vector2(100, 200));
  EXPECT_TRUE(c->GetMouseState());
}

}  // namespace
