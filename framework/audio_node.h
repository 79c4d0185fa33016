// Audio::Node: a node that carries sounds along with another node: at start it becomes a child of `parent`,
// keeping its local placement.
#pragma once

#include "engine/core/object.h"
#include "framework/node.h"

namespace Quarno::Audio {

class Node : public Quarno::Node {
 public:
  engine::Ref<Quarno::Node> parent;

  void OnStart() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Audio
