#include "board/plane.h"

#include "board/board_util.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "data/ball_item.h"
#include "data/game_data_dao.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::Plane);

namespace Quarno::Board {

namespace {
constexpr float kBallSize = 256;

void SizeBall(Node* ball) {
  if (!ball) return;
  if (auto* rt = ball->gameObject()->rectTransform()) rt->sizeDelta = {kBallSize, kBallSize};
}
}  // namespace

void Plane::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("nodeBall", nodeBall);
  b.Field("shader", shader);
}

int Plane::Level() const { return ballItem ? ballItem->level : 0; }

void Plane::SetBallItem(BallItem* b) {
  isAction = false;
  pressed_ = false;
  ballItem = b;
  Node* ball = nodeBall.Get();
  if (!ball) return;
  ball->Create(true);
  if (engine::Image* image = ball->gameObject()->GetComponent<engine::Image>()) {
    const std::string path = "Skin/" + b->skinPic;
    if (image->sprite.GetPath() != path) image->sprite.SetPath(path);
  }
  SizeBall(ball);
}

void Plane::OnShow() {
  isAction = false;
  gameObject()->transform()->SetLocalScale(engine::Vector3(1));
  SizeBall(nodeBall.Get());
  if (ParkingPlace* place = parkingPlace.Get()) SetBoardPosition(this, place->BoardPosition());
}

void Plane::OnDestroyed() {
  if (Node* ball = nodeBall.Get()) ball->Destroy(true);
  isAction = false;
  pressed_ = false;
}

/* DRAG AND DROP */

void Plane::Press() {
  ParkingManager* mgr = ParkingManager::Instance();
  ParkingPlace* place = parkingPlace.Get();
  if (!mgr || mgr->popLayerNum > 0 || !place || place->plane.Get() != this || mgr->IsMerging(place)) return;
  pressed_ = true;
  isAction = true;
  StopTween("bounce");
  gameObject()->transform()->SetAsLastSibling();
  if (BoardScreenView* s = mgr->ScreenView()) s->NoticeRecycle();
}

void Plane::DragTo(engine::Vector2 screen) {
  ParkingManager* mgr = ParkingManager::Instance();
  if (!mgr || !pressed_) return;
  if (mgr->popLayerNum > 0) return;
  const engine::Vector2 p = mgr->ScreenToBoard(screen);
  SetBoardPosition(this, {p.x, p.y, ParkingManager::dragDepth});
  if (ParkingPlace* place = parkingPlace.Get())
    if (Node* tag = place->nodeTagLv.Get(); tag && tag->states.create) place->HideLvTag();
  if (Node* s = shader.Get(); s && s->states.create) s->Destroy(true);
}

void Plane::Release() {
  ParkingManager* mgr = ParkingManager::Instance();
  ParkingPlace* own = parkingPlace.Get();
  if (!mgr || !pressed_ || !own) return;
  pressed_ = false;
  isAction = false;
  auto backHome = [&] {
    SetBoardPosition(this, own->BoardPosition());
    own->ShowLvTag();
  };
  if (mgr->popLayerNum > 0) {
    // A popup opened while the ball was held: it goes back untouched.
    backHome();
    if (Node* s = shader.Get()) s->Create(true);
    return;
  }
  if (BoardScreenView* s = mgr->ScreenView()) s->ResetRecycle();
  const engine::Vector3 pos = BoardPositionOf(this);
  ParkingPlace* t = mgr->GetNearestPlace(pos.x, pos.y);
  if (!t || t == own) {
    if (mgr->InRecycle(pos.x, pos.y)) {
      const int top = mgr->Model().level;
      if (Level() < top - 1) {
        mgr->Recycle(own);
        mgr->DestroyBall(this);
        return;
      }
      mgr->Toast(REMOVEERROR);
    }
    backHome();
  } else if (mgr->IsMerging(t)) {
    // The place is inside a merge: the record already holds its new ball.
    backHome();
  } else if (t->IsEmpty()) {
    mgr->MovePlaneToEmptyParkingPlace(this, own, t);
  } else if (Plane* other = t->plane.Get()) {
    SetBoardPosition(this, t->BoardPosition());
    if (Level() > 49 || Level() != other->Level())
      mgr->SwapPlace(own, t);
    else
      mgr->MergedPlane(own, t);
  } else {
    backHome();
  }
  if (Node* s = shader.Get(); s && !s->states.create) s->Create(true);
}

void Plane::OnPointerDown(engine::PointerEventData& e) { Press(); }
void Plane::OnDrag(engine::PointerEventData& e) { DragTo(e.position); }
void Plane::OnPointerUp(engine::PointerEventData& e) { Release(); }

}  // namespace Quarno::Board
