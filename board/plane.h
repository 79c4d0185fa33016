// Plane: one ball on the board, dragged by the pointer: dropped on an empty place it moves, on a ball of its
// level it merges, on another ball it swaps, on the recycle bin it is sold.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "framework/node.h"

namespace Quarno {
class BallItem;
}

namespace Quarno::Board {

class ParkingPlace;

class Plane : public Node,
              public engine::IPointerDownHandler,
              public engine::IDragHandler,
              public engine::IPointerUpHandler {
 public:
  /* SCENE */
  engine::Ref<Node> nodeBall;  // the ball picture
  engine::Ref<Node> shader;    // its shadow

  /* RUN-TIME */
  BallItem* ballItem = nullptr;
  bool isAction = false;  // being dragged
  engine::Ref<ParkingPlace> parkingPlace;

  int Level() const;
  void SetBallItem(BallItem* b);
  void OnShow();

  // Pointer handlers, in screen pixels (also called by tests and the scripted input path).
  void Press();
  void DragTo(engine::Vector2 screen);
  void Release();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  bool pressed_ = false;
};

}  // namespace Quarno::Board
