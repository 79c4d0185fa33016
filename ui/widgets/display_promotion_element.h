// DisplayPromotionElement: one day cell of the seven-day check-in: a later day, today's claimable day or a
// claimed day, each with its own look. Tapped on today's day it takes the check-in and pays its diamonds
// (twice them when doubled).
#pragma once

#include "engine/core/object.h"
#include "framework/button.h"

namespace Quarno {
class PromotionItem;
namespace Entities {
class Text;
}
}  // namespace Quarno

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Widgets {

enum class PromotionDayState { NONE = 0, NORMAL = 1, COMPLETE = 2, CURRENT = 3 };

class DisplayPromotionElement : public Quarno::Entities::Button {
 public:
  static constexpr int lastDay = 6;

  /* SCENE */
  engine::Ref<MergedController> controller;
  engine::Ref<Quarno::Entities::Text> txtNum, txtDay;
  engine::Ref<Node> imgNext, imgToday, imgCoin;
  engine::Ref<Node> layer;  // the check-in popup the cell sits in (gets OnCheckIn / OnClose)
  int index = 0;            // the day, 0 to 6
  engine::Color claimedTint{0.5f, 0.5f, 0.5f, 1};
  engine::Color dayColor{0, 0, 0, 1};
  engine::Color numColor{1, 1, 1, 1};       // the amount on a later day's card
  engine::Color todayNumColor{1, 1, 1, 1};  // the amount on today's card

  /* RUN-TIME */
  PromotionDayState lastState = PromotionDayState::NONE;
  PromotionDayState state = PromotionDayState::NONE;
  bool doubled = false;
  PromotionItem* item = nullptr;

  void SetItem(PromotionItem* day);
  void SetDouble(bool value) { doubled = value; }
  PromotionDayState GetState() const { return state; }
  void SetState(PromotionDayState s);
  void OnNormal();
  void OnCurrent();
  void OnComplete();
  // The diamonds a claim pays.
  int Amount() const;

  void OnCreate() override;
  void OnPointerClick() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void CallLayer(const char* method);
};

}  // namespace Quarno::Application::Widgets
