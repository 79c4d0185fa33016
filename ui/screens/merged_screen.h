// MergedScreen: the base of the board scene's screens. It adds the board scene controller; its screens show
// and hide with their own steps.
#pragma once

#include "engine/core/object.h"
#include "framework/screen.h"

namespace Quarno::Application {
class MergedController;
}

namespace Quarno::Application::Screens {

class MergedScreen : public Quarno::Screens::Screen {
 public:
  engine::Ref<MergedController> controller;  // set with the scene

  // The board scene controller: the bound one, else the one registered in the application controller.
  MergedController* Merged() const;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Screens
