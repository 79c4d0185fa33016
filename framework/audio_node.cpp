#include "framework/audio_node.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Audio::Node);

namespace Quarno::Audio {

void Node::OnStart() {
  if (parent) transform()->SetParent(parent->transform(), false);
}

void Node::Bind(engine::FieldBinder& b) {
  Quarno::Node::Bind(b);
  b.Field("parent", parent);
}

}  // namespace Quarno::Audio
