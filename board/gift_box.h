// GiftBox: a box standing on a place; released under the pointer it opens into its ball.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "framework/node.h"

namespace Quarno::Board {

class ParkingPlace;

class GiftBox : public Node, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /* SCENE */
  engine::Ref<Node> nodeBall;  // the box picture
  bool isSpc = false;          // opens through the OpenBox popup

  /* RUN-TIME */
  int level = 0;  // ball level inside
  engine::Ref<ParkingPlace> parkingPlace;
  bool big = false;  // taken from the big-box pool

  void OnShow();
  // The pointer was released over the box.
  void Release();

  void OnPointerDown(engine::PointerEventData& e) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Board
