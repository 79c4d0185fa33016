#include "services/donot_destroy_on_load.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::DonotDestroyOnLoad);

namespace Quarno::Services {

void DonotDestroyOnLoad::Start() {
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Quarno::Services
