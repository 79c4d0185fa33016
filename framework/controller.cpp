#include "framework/controller.h"

#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"

namespace Quarno::Controllers {

ENGINE_REGISTER_COMPONENT(Quarno::Controllers::Controller);
ENGINE_REGISTER_METHOD(Quarno::Controllers::Controller, Pause);
ENGINE_REGISTER_METHOD(Quarno::Controllers::Controller, Resume);
ENGINE_REGISTER_METHOD(Quarno::Controllers::Controller, SwitchPause);

float Controller::GetWidth() const { return static_cast<float>(engine::Input::screenWidth()); }
float Controller::GetHeight() const { return static_cast<float>(engine::Input::screenHeight()); }
engine::Vector2 Controller::GetMousePosition() const { return engine::Input::mousePosition(); }
bool Controller::GetMouseState() const { return engine::Input::GetMouseButton(0); }

void Controller::Pause() {
  if (pause) return;
  pause = true;
  OnPause();
}

void Controller::Resume() {
  if (!pause) return;
  pause = false;
  OnResume();
}

void Controller::SwitchPause() {
  if (pause) Resume();
  else Pause();
}

}  // namespace Quarno::Controllers
