// Control: drag steering. A horizontal drag on the run's full-screen touch area sets a target x; the ball
// walks to it in equal steps, `factor` frames after the last finger movement, inside lanes the tunnels change.
// The camera holder follows the ball's x (scaled), height and depth.
#pragma once

#include "app/run/entity.h"
#include "engine/ui/event_handlers.h"

namespace Quarno::Application::Entities {

class Control : public Entity,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler {
 public:
  /* SCENE FIELDS */
  float scale = 20;   // screen pixels per world unit of sideways movement
  float factor = 6;   // frames in which the ball covers the distance to the target
  float cameraPositionRangeMin = -15, cameraPositionRangeMax = 15;
  float cameraPositionFactor = 0.6f;
  float elementPositionRangeMin = -15, elementPositionRangeMax = 15;

  /* RUN FIELDS */
  bool pressed = false;
  bool state = false;
  bool toRight = false;
  engine::Vector3 start{0, 0, 0};
  engine::Vector3 current{0, 0, 0};
  float step = 0, offset = 0, remaining = 0;

 private:
  float sceneLanes_[4] = {-15, 15, -15, 15};

 public:

  /* POINTER (screen x in pixels from the left edge) */
  void OnPointerDown(float pointerX);
  void OnPointerUpdate(float pointerX);
  void OnPointerUp() { Reset(); }

  /* STATE HOOKS (the run environment) */
  void UpdateGame();
  // A run that ends inside a tunnel never gets the floor's exit (its pieces are taken away), so the ends of
  // a run also give the lanes back.
  void OnMenu() { Reset(), RestoreLanes(); }
  void OnLose() { Reset(), RestoreLanes(); }
  void OnFinish() { Reset(), RestoreLanes(); }
  void Reset();
  // The lanes the scene set.
  void RestoreLanes();

  // Both lanes at [min, max] (tunnels narrow them, leaving a tunnel widens them back).
  void SetLanes(float cameraMin, float cameraMax, float ballMin, float ballMax);

  void Bind(engine::FieldBinder& b) override;
  void OnStart() override;

  /* UI EVENTS (the touch area the component sits on) */
  void OnPointerDown(engine::PointerEventData& e) override { OnPointerDown(e.position.x); }
  void OnPointerUp(engine::PointerEventData& e) override { OnPointerUp(); }
  void OnBeginDrag(engine::PointerEventData& e) override { OnPointerUpdate(e.position.x); }
  void OnDrag(engine::PointerEventData& e) override { OnPointerUpdate(e.position.x); }
};

}  // namespace Quarno::Application::Entities
