/*
 * Looks up the objects a run shares, starting from the Controller instance or from a scene the
 * caller passes in. A missing link yields nullptr or AppState::NONE instead of a crash, so calls
 * can be chained, as in Pools(Scene()), and callers test only the final result.
 */
#include "app/run/run_links.h"

#include "app/controller.h"
#include "app/environment.h"
#include "app/run/character.h"
#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "app/slope_controller.h"
#include "data/counter.h"

namespace Quarno::Application::Run {

SlopeController* Scene() {
  Controller* app = Controller::Instance();
  return app ? app->slopeController.Get() : nullptr;
}

Counter* Progress() {
  Controller* app = Controller::Instance();
  return app ? app->counter.get() : nullptr;
}

AppState State() {
  Controller* app = Controller::Instance();
  return app ? app->state : AppState::NONE;
}

AppState Previous() {
  Controller* app = Controller::Instance();
  return app ? app->p : AppState::NONE;
}

// Without a controller the request is dropped silently; the caller gets no sign of it.
void Request(AppState state) {
  if (Controller* app = Controller::Instance()) app->ChangeState(state, 0);
}

// Checks scene, environment and root in turn, because the transform can be reached only when all
// three exist.
engine::Transform* WorldRoot(SlopeController* scene) {
  if (!scene) return nullptr;
  Environment* env = scene->environment.Get();
  Node* root = env ? env->parent.Get() : nullptr;
  return root ? root->transform() : nullptr;
}

Node* CameraNode(SlopeController* scene) { return scene ? scene->cameras.main.Get() : nullptr; }
Node* CameraHolder(SlopeController* scene) { return scene ? scene->cameras.parent.Get() : nullptr; }
Entities::Character* Ball(SlopeController* scene) { return scene ? scene->character.Get() : nullptr; }
Entities::Control* Steering(SlopeController* scene) { return scene ? scene->control.Get() : nullptr; }
Entities::Elements* Pools(SlopeController* scene) { return scene ? scene->elements.Get() : nullptr; }
Entities::Generator* TrackGenerator(SlopeController* scene) { return scene ? scene->generator.Get() : nullptr; }

}  // namespace Quarno::Application::Run
