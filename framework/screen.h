// Screen and Popup: nodes with a show and hide protocol. A subclass may take over the change by returning
// true from CustomShow/CustomHide; it then creates (or destroys) the node itself and calls OnShow (OnHide),
// which runs the pending action. Asked for the state it is already in, a screen runs the action at once and
// a popup ignores the request.
#pragma once

#include <functional>

#include "framework/node.h"

namespace Quarno {

// The shared show/hide protocol; `immediateWhenInState` picks the screen or popup behaviour.
class ShowHideNode : public Node {
 public:
  using Action = std::function<void()>;

  void Show(Action action = nullptr);
  void Hide(Action action = nullptr);
  void Toggle(Action action = nullptr);
  bool IsShown() const { return states.create; }

  virtual bool CustomShow() { return false; }
  virtual bool CustomHide() { return false; }
  // Completion: runs and clears the pending action.
  virtual void OnShow();
  virtual void OnHide();

 protected:
  explicit ShowHideNode(bool runActionWhenAlreadyInState) : runWhenInState_(runActionWhenAlreadyInState) {}
  Action showAction;
  Action hideAction;

 private:
  bool runWhenInState_;
};

namespace Screens {
class Screen : public ShowHideNode {
 public:
  Screen() : ShowHideNode(true) {}
};
}  // namespace Screens

namespace Popups {
class Popup : public ShowHideNode {
 public:
  Popup() : ShowHideNode(false) {}
};
}  // namespace Popups

}  // namespace Quarno
