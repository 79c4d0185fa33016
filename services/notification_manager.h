// A component without behaviour on the persistent "MainController" object; its Instance is always none.
#pragma once

#include "engine/core/component.h"

namespace Quarno::Services {

// Attached by the application controller at start-up; nothing uses it.
class NotificationManager : public engine::Behaviour {
 public:
  // Always null; setting it does nothing.
  static NotificationManager* Instance() { return nullptr; }
  static void SetInstance(NotificationManager*) {}
};

}  // namespace Quarno::Services
