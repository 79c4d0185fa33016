#include "board/gift_box.h"

#include "board/board_util.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::GiftBox);

namespace Quarno::Board {

void GiftBox::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("nodeBall", nodeBall);
  b.Field("isSpc", isSpc);
}

void GiftBox::OnShow() {
  gameObject()->transform()->SetLocalScale(engine::Vector3(1));
  if (Node* picture = nodeBall.Get()) picture->Create(true);
  if (ParkingPlace* place = parkingPlace.Get()) SetBoardPosition(this, place->BoardPosition());
}

void GiftBox::Release() {
  ParkingManager* mgr = ParkingManager::Instance();
  ParkingPlace* place = parkingPlace.Get();
  if (!mgr || mgr->popLayerNum >= 1 || !place || place->giftBox.Get() != this) return;
  if (isSpc) {
    // The popup decides; until then the box is hidden but stays the place's (and its pool's) box.
    if (Node* picture = nodeBall.Get()) picture->Destroy(true);
    place->OpenBox();
    return;
  }
  place->OpenBox();  // the box turns into its ball and goes back to its pool
}

void GiftBox::OnPointerUp(engine::PointerEventData& e) {
  // Only a release over the box opens it (a finger that slid away does not).
  for (engine::GameObject* o = e.pointerCurrentRaycast.Get(); o; o = o->parent())
    if (o == gameObject()) {
      Release();
      return;
    }
}

}  // namespace Quarno::Board
