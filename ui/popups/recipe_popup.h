// RecipePopup: what the run popups (SlopePopup) and the board popups (MergedPopup) share: the common close
// path, the opening and closing recipe given by the prefab's "recipe" row, and the board's open-popup count
// for the popups that count themselves. With the recipe NONE it is shown and hidden at once, like the
// framework popup.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "framework/screen.h"
#include "ui/popups/popup_recipe.h"

// The types the popups' scene fields refer to.
namespace engine {
class AudioSource;
}

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class DisplayCurrency;
}

namespace Quarno::Popups {

class RecipePopup : public Popup {
 public:
  /* SCENE-SET */
  PopupRecipe recipe;
  engine::Ref<Node> background;   // the full-screen dim or backdrop
  engine::Ref<Node> rootNode;     // the panel (drop-in)
  engine::Ref<Node> decoration;   // the light rays
  engine::Ref<Node> element1;     // the revealed element (reveal)
  engine::Ref<Node> title1;       // the title that drops in (reveal)
  engine::Ref<Node> closeButton;  // the close button (reveal: rises into place)
  engine::Ref<Node> videoButton;  // the rewarded-video button: pulses, and shakes when a video pays nothing
  std::vector<engine::Ref<Node>> otherButtons;  // leave like the close button (reveal)

  /* PROTOCOL */
  // Bound to the close button: hides with the hide action in force.
  virtual void OnClose();
  // The end of every closing recipe: OnHide, then the node is destroyed.
  virtual void OnHideFinished();
  // The end steps of a failed-video shake in the popups that close after it.
  void CloseAfterShake() { OnClose(); }
  void CloseAfterVideo() { OnClose(); }
  // The failed-video shake on the video button, then `end` (may be empty).
  void ShakeVideoButton(std::function<void()> end = nullptr);
  // The stored hide action replaced (the next close runs it).
  void SetHideAction(Action action) { hideAction = std::move(action); }

  bool CustomShow() override;
  bool CustomHide() override;
  // The framework's completion, then the open-popup count for the popups that count.
  void OnShow() override;
  void OnHide() override;

  void Bind(engine::FieldBinder& b) override;

 protected:
  // The board's open-popup count this popup raises, or null (the run scene has none).
  virtual int* PopLayerCounter() { return nullptr; }

  /* HOOKS OF THE RECIPES */
  // Both: before anything else of the opening (the node is not created yet).
  virtual void BeforeOpening() {}
  // Drop-in: before the dim; when the panel's fade-in ends (0.3 s); after the opening's steps.
  virtual void BeforeDim() {}
  virtual void OnPanelShown() {}
  virtual void AfterOpening() {}
  // Reveal: the popup's own content, after the title and before the backdrop; at the end of the element's
  // fade-in.
  virtual void RevealContent() {}
  virtual void OnElementShown() {}
  // Both: before the closing recipe runs.
  virtual void BeforeClosing() {}
  // Both: the popup's own clean-up after OnHide's count.
  virtual void CleanUp() {}

  void DropInOpening();
  void DropInClosing();
  void RevealOpening();
  void RevealClosing();

 private:
  bool counted_ = false;
};

}  // namespace Quarno::Popups
