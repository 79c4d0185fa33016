// GachaCard: one of the gacha popup's three flippable prize cards. It shows its prize with the amount and the
// rank label, plays the frame-by-frame turn, and a tap on an unopened card asks for a rewarded video; a paid
// video marks it opened and hands it to the popup, which draws the prize.
#pragma once

#include "data/gacha_item.h"
#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Popups {
class GachaPop;
}
namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Application::Widgets {

class GachaCard : public Quarno::Entities::Button {
 public:
  struct Texts {
    engine::Ref<Quarno::Entities::Text> state5Lv, state5Num, state4Lv, state4Num;
    void Bind(engine::FieldBinder& b);
  };
  engine::Ref<SlopeController> controller;
  engine::Ref<Quarno::Popups::GachaPop> layer;
  Texts texts;
  engine::Ref<Node> nodeState1, nodeState2, nodeState3, nodeState4, nodeState5;
  engine::Ref<Node> state5Diamond, state5BallFilter, state5BallRender, state5DescFilter, state5DescRender;
  engine::Ref<Node> state4Diamond, state4BallFilter, state4BallRender, state4DescFilter, state4DescRender;
  Payment video;  // "gachaCard", reported as "gacha"
  int curState = 0;
  bool hasOpen = false;
  GachaItem item;

  void SetItem(const GachaItem& prize);
  void OnUpdateData();
  void SetState(int s);
  void PlayTurnOn();
  void PlayTurnOff();
  // Closes the card's tween chain so the next animation starts a fresh one.
  void Reset() { Sequence(); }
  void OnPointerClick() override;
  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void OnVideoResult(bool earned);
  void Turn(const int (&frames)[4]);
  PayingButton pay_;
};

}  // namespace Quarno::Application::Widgets
