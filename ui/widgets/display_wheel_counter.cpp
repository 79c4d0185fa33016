/*
 * Shows the time left until the next-spin time held in storage, rewriting the label only when the
 * clock's second changes.
 */
#include "ui/widgets/display_wheel_counter.h"

#include <algorithm>

#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "framework/storage.h"
#include "framework/text.h"
#include "framework/times.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayWheelCounter);

namespace Quarno::Application::Widgets {

void DisplayWheelCounter::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("text", text);
}

void DisplayWheelCounter::Update() {
  const int now = Times::Now();
  // Storage is read again after this test, so a newly stored time shows up by the next second.
  if (now == shown_) return;
  shown_ = now;
  // A passed time reads 00:00:00.
  const int d = std::max(Storage::GetInt(timeKey, 0), now);
  // One hour, five minutes and nine seconds left reads "NEXT SPIN IN 01:05:09" in English.
  if (auto* t = text.Get())
    t->SetText(TextFormat("{0} {1}:{2}:{3}",
                          {Localization::GetInstance()->Translate("NEXT SPIN IN"), Times::Decorate(Times::HoursLeft(d)),
                           Times::Decorate(Times::MinutesLeft(d)), Times::Decorate(Times::SecondsLeft(d))}));
}

}  // namespace Quarno::Application::Widgets
