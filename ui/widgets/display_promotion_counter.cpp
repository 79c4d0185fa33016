/*
 * Builds a countdown label that runs out 24 hours after the time stored under the promotion
 * screen's key. Update reads the clock on each call but rebuilds the text only when the second has
 * changed, and TextAt joins the prefix translated in OnCreate to the hours, minutes and seconds
 * left.
 */
#include "ui/widgets/display_promotion_counter.h"

#include <algorithm>

#include "data/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/storage.h"
#include "framework/text.h"
#include "framework/times.h"
#include "ui/screens/promotion.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayPromotionCounter);

namespace Quarno::Application::Widgets {

void DisplayPromotionCounter::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("text", text);
}

void DisplayPromotionCounter::OnCreate() {
  MergedEntity::OnCreate();
  prefix = Localization::GetInstance()->Translate("NEXT REWARD IN");
  lastText.clear();
  // Makes the next Update write the label even when it falls in the same second as the last one
  // written before this create.
  lastSecond_ = -1;
}

std::string DisplayPromotionCounter::TextAt(int now) const {
  const int deadline = Storage::GetInt(Screens::Promotion::timeKey, 0) + Times::Hours(24);
  // A passed time reads 00:00:00.
  const int d = std::max(deadline, now);
  return prefix + ":" + Times::Decorate(Times::HoursLeft(d)) + ":" + Times::Decorate(Times::MinutesLeft(d)) + ":" +
         Times::Decorate(Times::SecondsLeft(d));
}

void DisplayPromotionCounter::Update() {
  const int now = Times::Now();
  if (now == lastSecond_) return;
  lastSecond_ = now;
  lastText = TextAt(now);
  if (auto* t = text.Get()) t->SetText(lastText);
}

}  // namespace Quarno::Application::Widgets
