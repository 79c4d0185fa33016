// MergedEntity: the base of the board scene's nodes, holding the board scene controller.
#pragma once

#include "engine/core/object.h"
#include "framework/node.h"

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Board {

class MergedEntity : public Node {
 public:
  engine::Ref<Application::MergedController> controller;  // set in the scene

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Board
