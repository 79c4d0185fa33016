#include "framework/screen.h"

#include "engine/core/handler_list.h"
#include "engine/core/registry.h"

namespace Quarno {

void ShowHideNode::Show(Action action) {
  if (states.create) {
    if (runWhenInState_ && action) action();
    return;
  }
  showAction = std::move(action);
  if (CustomShow()) return;
  Create(true);
  OnShow();
}

void ShowHideNode::Hide(Action action) {
  if (!states.create) {
    if (runWhenInState_ && action) action();
    return;
  }
  hideAction = std::move(action);
  if (CustomHide()) return;
  Destroy(true);
  OnHide();
}

void ShowHideNode::Toggle(Action action) {
  if (states.create)
    Hide(std::move(action));
  else
    Show(std::move(action));
}

void ShowHideNode::OnShow() {
  if (!showAction) return;
  Action a = std::move(showAction);
  showAction = nullptr;
  a();
}

void ShowHideNode::OnHide() {
  if (!hideAction) return;
  Action a = std::move(hideAction);
  hideAction = nullptr;
  a();
}

ENGINE_REGISTER_COMPONENT(Quarno::Screens::Screen);
ENGINE_REGISTER_COMPONENT(Quarno::Popups::Popup);
ENGINE_REGISTER_METHOD(Quarno::ShowHideNode, Show);
ENGINE_REGISTER_METHOD(Quarno::ShowHideNode, Hide);
ENGINE_REGISTER_METHOD(Quarno::ShowHideNode, Toggle);

}  // namespace Quarno
