/*
 * Runs a prize card from face-up display through its flip to the paid opening. SetItem stores the
 * prize and fills both the state 4 and state 5 faces, so the flip can pass between them without
 * new data. SetState shows one of five frames, and the turn methods queue a series of such changes
 * on the card's tweens. A tap goes through the payment helper, and only an earned video sets
 * hasOpen and calls the popup.
 */
#include "ui/widgets/gacha_card.h"

#include <string>

#include "data/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/tweener_families.h"
#include "ui/popups/gacha_pop.h"

namespace Quarno::Application::Widgets {

void GachaCard::Texts::Bind(engine::FieldBinder& b) {
  b.Field("state5Lv", state5Lv);
  b.Field("state5Num", state5Num);
  b.Field("state4Lv", state4Lv);
  b.Field("state4Num", state4Num);
}

void GachaCard::OnCreate() {
  // Clearing curState first matters: if it were still 5, SetState(5) would return early and the
  // frames would not be set up.
  curState = 0;
  Button::OnCreate();
  hasOpen = false;
  SetState(5);
}

void GachaCard::SetItem(const GachaItem& prize) {
  item = prize;
  OnUpdateData();
}

// Anything but a ball shows the diamond picture, hides the ball and description nodes, and writes
// the amount, so 20 reads "x20". For a ball only the rank labels change here.
void GachaCard::OnUpdateData() {
  if (item.type != GachaItemType::BALL) {
    for (Node* n : {state5Diamond.Get(), state4Diamond.Get()})
      if (n) n->Create(true);
    for (Node* n : {state5BallFilter.Get(), state4BallFilter.Get(), state4DescFilter.Get(), state5DescFilter.Get()})
      if (n) n->gameObject()->SetActive(false);
    const std::string amount = "x" + std::to_string(item.num);
    if (texts.state5Num) texts.state5Num->SetText(amount);
    if (texts.state4Num) texts.state4Num->SetText(amount);
  }
  // Weights 0, 1 and 2 have a rank name; any other weight leaves the labels as they were.
  const char* key = item.weight == 2 ? "legendary" : item.weight == 1 ? "excellent" : item.weight == 0 ? "ordinary" : nullptr;
  if (!key) return;
  Localization* l = Localization::GetInstance();
  const std::string label = l ? l->Translate(key) : key;
  if (texts.state4Lv) texts.state4Lv->SetText(label);
  if (texts.state5Lv) texts.state5Lv->SetText(label);
}

// Values outside 1 to 5 are still remembered in curState but leave the frames untouched.
void GachaCard::SetState(int s) {
  if (s == curState) return;
  curState = s;
  if (s < 1 || s > 5) return;
  Node* frames[] = {nodeState1.Get(), nodeState2.Get(), nodeState3.Get(), nodeState4.Get(), nodeState5.Get()};
  for (int i = 0; i < 5; ++i) {
    if (!frames[i]) continue;
    if (i + 1 == s)
      frames[i]->Create(true);
    else
      frames[i]->Destroy(true);
  }
}

void GachaCard::Turn(const int (&frames)[4]) {
  static constexpr double kWaits[] = {0.04, 0.04, 0.1, 0.04};
  for (int i = 0; i < 4; ++i) {
    Tweener_Delay::Delay(this, kWaits[i]);
    // The frame number is copied into the callback, because the caller's array is gone when it
    // runs.
    const int f = frames[i];
    Tweener_Misc::Finish(this, [this, f] { SetState(f); });
  }
}

void GachaCard::PlayTurnOn() { Turn({2, 3, 4, 5}); }
void GachaCard::PlayTurnOff() { Turn({4, 3, 2, 1}); }

void GachaCard::OnPointerClick() {
  Button::OnPointerClick();
  if (hasOpen || !interactable) return;
  // A card that asks for a video takes no second tap until the answer; a refused one does not shake.
  pay_.button = this;
  pay_.shakeOnFailure = false;
  pay_.Pay(video, [this](bool earned) { OnVideoResult(earned); });
}

void GachaCard::OnVideoResult(bool earned) {
  if (!earned) return;
  // Set before the popup is called, so the popup already sees this card as opened.
  hasOpen = true;
  if (auto* popup = layer.Get()) popup->OnGet(this);
}

void GachaCard::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("layer", layer);
  b.Field("texts", texts);
  b.Field("nodeState1", nodeState1);
  b.Field("nodeState2", nodeState2);
  b.Field("nodeState3", nodeState3);
  b.Field("nodeState4", nodeState4);
  b.Field("nodeState5", nodeState5);
  b.Field("state5Diamond", state5Diamond);
  b.Field("state5BallFilter", state5BallFilter);
  b.Field("state5BallRender", state5BallRender);
  b.Field("state5DescFilter", state5DescFilter);
  b.Field("state5DescRender", state5DescRender);
  b.Field("state4Diamond", state4Diamond);
  b.Field("state4BallFilter", state4BallFilter);
  b.Field("state4BallRender", state4BallRender);
  b.Field("state4DescFilter", state4DescFilter);
  b.Field("state4DescRender", state4DescRender);
  b.Field("video", video);
}

}  // namespace Quarno::Application::Widgets

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::GachaCard);
