// What the run's pieces reach in the rest of the game: the run scene controller and its parts, the run
// progress and the application state. Every lookup answers null (or a safe default) when the part is missing.
#pragma once

#include "app/app_state.h"
#include "engine/core/transform.h"

namespace Quarno {
class Counter;
class Node;
namespace Controllers {
class Controller;
}
}  // namespace Quarno

namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Application::Entities {
class Character;
class Control;
class Elements;
class Generator;
}  // namespace Quarno::Application::Entities

namespace Quarno::Application::Run {

// The registered run scene controller, or null.
SlopeController* Scene();
// The run progress, or null before the application controller exists.
Counter* Progress();
AppState State();
AppState Previous();
// Requests a state from the application controller (nothing when it does not exist).
void Request(AppState state);

// Parts of a run scene (null-safe on `scene`).
engine::Transform* WorldRoot(SlopeController* scene);
Node* CameraNode(SlopeController* scene);
Node* CameraHolder(SlopeController* scene);
Entities::Character* Ball(SlopeController* scene);
Entities::Control* Steering(SlopeController* scene);
Entities::Elements* Pools(SlopeController* scene);
Entities::Generator* TrackGenerator(SlopeController* scene);

}  // namespace Quarno::Application::Run
