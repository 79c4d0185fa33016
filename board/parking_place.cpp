#include "board/parking_place.h"

#include "board/board_util.h"
#include "board/gift_box.h"
#include "board/parking_manager.h"
#include "board/plane.h"
#include "data/ball_item.h"
#include <cmath>

#include "engine/app/time.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::ParkingPlace);

namespace Quarno::Board {

void ParkingPlace::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("parkMgr", parkMgr);
  b.Field("nodeTagLv", nodeTagLv);
  b.Field("txtLv", txtLv);
  b.Field("index", index);
}

engine::Vector3 ParkingPlace::BoardPosition() const { return BoardPositionOf(this); }

void ParkingPlace::OnCreate() { plane = nullptr; }

void ParkingPlace::SetPlane(Plane* p) {
  plane = p;
  if (!p) {
    goldTimer = 0;
    if (engine::Text* t = txtLv.Get()) t->text.assign(1, '0');
    HideLvTag();
    return;
  }
  if (engine::Text* t = txtLv.Get()) t->text = std::to_string(p->Level());
  ShowLvTag();
}

void ParkingPlace::SetBox(GiftBox* b) { giftBox = b; }
Plane* ParkingPlace::GetPlane() const { return plane.Get(); }
GiftBox* ParkingPlace::GetBox() const { return giftBox.Get(); }

bool ParkingPlace::IsEmpty() const { return !plane && !giftBox; }

void ParkingPlace::ShowLvTag() {
  Node* tag = nodeTagLv.Get();
  if (!tag) return;
  tag->Create(true);
  tag->StopTweens();
  tag->gameObject()->transform()->SetLocalScale(engine::Vector3(0));
  tag->Sequence({Tweener_Scale::Scale(tag, 0.2, 1)});
}

void ParkingPlace::HideLvTag() {
  if (Node* tag = nodeTagLv.Get()) tag->Destroy(true);
}

void ParkingPlace::OnShow() {
  if (Plane* p = plane.Get()) {
    p->Create(true);
    p->OnShow();
    if (engine::Text* t = txtLv.Get()) t->text = std::to_string(p->Level());
    ShowLvTag();
  } else if (GiftBox* b = giftBox.Get()) {
    b->Create(true);
    b->OnShow();
  }
}

void ParkingPlace::OpenBox() {
  ParkingManager* mgr = parkMgr.Get();
  GiftBox* box = giftBox.Get();
  if (!mgr || !box) return;
  if (box->isSpc)
    mgr->ShowOpenSpcGiftBox(this);
  else
    mgr->OpenGiftBox(this);
}

void ParkingPlace::UpdateLogic() {
  Plane* p = plane.Get();
  ParkingManager* mgr = parkMgr.Get();
  if (!p || !mgr || !p->ballItem) return;
  const BallItem& row = *p->ballItem;
  goldTimer += static_cast<float>(engine::Time::deltaTime());
  if (goldTimer < row.curGoldInterval) return;
  goldTimer -= row.curGoldInterval;
  const double amount = mgr->TickGold(row);
  if (mgr->OnBoardState()) mgr->ShowFlyGold(mgr->nodeParent.Get(), BoardPosition(), amount, false);
  mgr->AddIncome(amount);
  if (states.create && !p->isAction && !mgr->IsMerging(this)) {
    p->StopTween("bounce");
    SetBoardPosition(p, BoardPosition());
    p->Sequence({Tweener_Move::MoveBy(p, 0.3, 0, 40), Tweener_Move::MoveBy(p, 0.2, 0, -40),
                 Tweener_Move::MoveBy(p, 0.15, 0, 20), Tweener_Move::MoveBy(p, 0.1, 0, -20),
                 Tweener_Move::MoveBy(p, 0.15, 0, 10), Tweener_Move::MoveBy(p, 0.1, 0, -10),
                 Tweener_Misc::Name(p, "bounce")});
  }
}

void ParkingPlace::AdjustTime(float seconds) {
  Plane* p = plane.Get();
  ParkingManager* mgr = parkMgr.Get();
  if (!p || !mgr || !p->ballItem || seconds <= 0) return;
  const BallItem& row = *p->ballItem;
  if (row.curGoldInterval <= 0) return;
  goldTimer += seconds;
  const double n = std::floor(goldTimer / row.curGoldInterval);
  goldTimer -= static_cast<float>(row.curGoldInterval * n);
  if (n > 0) mgr->AddGold(mgr->TickGold(row) * n);
}

}  // namespace Quarno::Board
