/*
 * Adds the scene's controller reference to the fields Node binds, so derived board nodes get it
 * too.
 */
#include "board/merged_entity.h"

#include "app/merged_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::MergedEntity);

namespace Quarno::Board {

void MergedEntity::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("controller", controller);
}

}  // namespace Quarno::Board
