/*
 * Keeps to one toast at a time by chaining: Show hands Hide a continuation that picks the new
 * toast, makes it current and shows it. With a toast on screen the continuation waits for that
 * toast to close; otherwise it runs within the same call. The toasts are scene fields, and a kind
 * whose field is empty shows nothing.
 */
#include "app/con_notifications.h"

#include "engine/core/field_binder.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::ConNotifications);

namespace Quarno::Application {

void ConNotifications::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("score", score);
  b.Field("mission", mission);
  b.Field("unused", unused);
  b.Field("needVip", needVip);
  b.Field("unlockEndLess", unlockEndLess);
  b.Field("needRankWin", needRankWin);
  b.Field("gold", gold);
  b.Field("diamond", diamond);
  b.Field("place", place);
  b.Field("removeError", removeError);
}

Quarno::Popups::Popup* ConNotifications::ToastFor(NotificationType type) const {
  switch (type) {
    case NotificationType::SCORE: return score.Get();
    case NotificationType::MISSION: return mission.Get();
    case NotificationType::UNUSED: return unused.Get();
    case NotificationType::NEEDVIP: return needVip.Get();
    case NotificationType::UNLOCKENDLESS: return unlockEndLess.Get();
    case NotificationType::NEEDRANKWIN: return needRankWin.Get();
    case NotificationType::NOTENOUGHGOLD: return gold.Get();
    case NotificationType::NOTENOUGHDIAMOND: return diamond.Get();
    case NotificationType::NOEMPTYPLACE: return place.Get();
    case NotificationType::REMOVEERROR: return removeError.Get();
    default: return nullptr;
  }
}

void ConNotifications::Show(NotificationType type) {
  // The continuation may run after this object has gone, so it holds a Ref and checks it.
  engine::Ref<ConNotifications> self(this);
  Hide([self, type] {
    ConNotifications* me = self.Get();
    if (!me) return;
    // Replaced here, after the old toast has closed, because Hide reads `current` to know what to
    // close.
    if (type != NotificationType::NONE) me->current = me->ToastFor(type);
    if (Quarno::Popups::Popup* toast = me->current.Get()) toast->Show();
  });
}

void ConNotifications::Hide(std::function<void()> action) {
  Quarno::Popups::Popup* toast = current.Get();
  if (toast && toast->IsShown()) {
    toast->Hide(std::move(action));
    return;
  }
  if (action) action();
}

}  // namespace Quarno::Application
