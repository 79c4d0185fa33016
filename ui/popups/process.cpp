/*
 * Stages a waiting overlay whose dim fades while a spinner grows and turns. The typed Show only
 * answers its callback and never reaches this staging, which belongs to the plain Popup show and
 * hide. Opening leaves the rest to the framework, while closing takes over completely and must
 * report its own end.
 */
#include "ui/popups/process.h"

#include "engine/core/registry.h"
#include "framework/node_color.h"
#include "framework/node_rotation.h"
#include "framework/node_scale.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/screens/screen_recipe.h"

namespace Quarno::Popups {

void Process::Show(ProcessType kind, std::function<void(bool)> callback, const std::string&) {
  if (kind == ProcessType::NONE || kind == ProcessType::INCENTIVIZED) return;
  if (callback) callback(false);
}

// The delay runs as a tween on this node. Popup::Hide is named in full to reach the base version,
// and the wrapper lets an empty action pass.
void Process::Hide(double delay, Action action) {
  Sequence({Tweener_Delay::Delay(this, delay), Tweener_Misc::Finish(this, [this, action] {
              Popup::Hide([action] {
                if (action) action();
              });
            })});
}

bool Process::CustomShow() {
  if (Node* dim = background.Get()) {
    dim->Create(true);
    Node_Color::SetFade(dim, 0);
    Tweener_Color::Fade(dim, 0.2, 1);
    dim->Sequence();
  }
  if (Node* spinner = decoration.Get()) {
    spinner->Create(true);
    Node_Color::SetFade(spinner, 1);
    Node_Scale::SetScale(spinner, 0);
    Node_Rotation::SetRotation(spinner, 0, 0, 0);
    auto grow = Tweener_Scale::Scale(spinner, 0.2, 1);
    Application::Screens::ScreenRecipe::ApplyEase(grow, Application::Screens::ScreenRecipe::EaseKind::IN_OUT_SINE);
    spinner->Sequence();
    // The turn is a chain of its own, so it starts together with the growth and goes on after it,
    // 100 degrees each second.
    spinner->Sequence({Tweener_Rotate::RotateBy(spinner, 1, 0, 0, -100),
                       Tweener_Misc::Loops(spinner, engine::LoopType::Incremental)});
  }
  return false;  // the framework creates the node and calls OnShow
}

bool Process::CustomHide() {
  if (Node* dim = background.Get()) {
    Tweener_Color::Fade(dim, 0.2, 0);
    dim->Sequence();
  }
  if (Node* spinner = decoration.Get()) {
    Tweener_Scale::Scale(spinner, 0.2, 0);
    spinner->Sequence();
  }
  // The 0.3 s wait outlasts both 0.2 s tweens above, so the overlay is finished only after they
  // have ended. Returning true means the framework does not finish the hide, so OnHideFinished has
  // to be called here.
  Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
  return true;
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::Process);

}  // namespace Quarno::Popups
