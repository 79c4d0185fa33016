#include "services/notification_manager.h"

#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::NotificationManager);
