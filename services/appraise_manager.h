// The rate prompt's owner: loads the view by address on first use, reopens it later, and decides whether it
// may open on its own (at most once per run-scene start, never again once confirmed).
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "services/ui_appraise.h"

namespace Quarno::Services {

// The rate prompt manager (one instance, `ins`).
class AppraiseManager {
 public:
  static AppraiseManager ins;

  engine::Ref<UIAppraise> view;       // none until loaded
  engine::Ref<engine::Transform> parent;

  // The run scene's start: forgets the view, keeps `parent` for it, clears the opened-today flag.
  void Setup(engine::Transform* parent);
  // True when the prompt was neither confirmed nor opened since the run scene started.
  static bool CanShow();
  // Shows the view, loading it first when needed (a failed load shows nothing; the next Open tries again).
  void Open();
  void SelectStar(int index);
  // True while the view is being loaded.
  bool loading() const { return loading_; }

 private:
  void OnViewLoaded(engine::GameObject* object);
  bool loading_ = false;
  int request_ = 0;  // numbers Setup calls, so a load from before the last Setup is dropped
};

}  // namespace Quarno::Services
