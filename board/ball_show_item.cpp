#include "board/ball_show_item.h"

#include "board/parking_manager.h"
#include "data/ball_item.h"
#include "data/game_config.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "framework/tweener_families.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::BallShowItem);
ENGINE_REGISTER_METHOD(Quarno::Board::BallShowItem, OnClick);

namespace Quarno::Board {

namespace {
// The mesh's material as this item's own copy with `texture` on it.
void Texture(engine::UIMesh* mesh, std::shared_ptr<engine::Material>& own, const std::string& texture) {
  if (!mesh) return;
  if (!own) {
    const auto& shared = mesh->material.shared();
    own = shared ? engine::Material::Copy(*shared) : engine::Material::Create();
    mesh->material.Set(own, mesh->material.GetPath());
  }
  if (auto t = engine::Resources::Load<engine::Texture>(texture)) own->mainTexture = t;
}
}  // namespace

void BallShowItem::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("nodeBall", nodeBall);
  b.Field("ballMeshFilter", ballMeshFilter);
  b.Field("decMeshFilter", decMeshFilter);
  b.Field("decRenderer", decRenderer);
  b.Field("nodeEle", nodeEle);
}

void BallShowItem::OnCreate() {
  MergedEntity::OnCreate();
  if (!subscribed_) subscription_ = ParkingManager::OnBallChange.Subscribe(this, [this] { OnBallChange(); });
  subscribed_ = true;
  OnBallChange();
}

void BallShowItem::OnDestroyed() {
  if (subscribed_) ParkingManager::OnBallChange.Unsubscribe(subscription_);
  subscribed_ = false;
  MergedEntity::OnDestroyed();
}

void BallShowItem::OnBallChange() {
  if (ParkingManager* board = ParkingManager::Instance(); board && board->curSelBall) ShowItem(board->curSelBall);
}

void BallShowItem::ShowItem(BallItem* b) {
  if (!b) return;
  ballItem = b;
  if (Node* ball = nodeBall.Get()) ball->Create(true);
  ShowLook(*b, ballMeshFilter.Get(), decMeshFilter.Get(), decRenderer.Get(), ballMaterial_, decMaterial_);
}

void BallShowItem::ShowLook(const BallItem& b, engine::UIMesh* ball, engine::UIMesh* dec, engine::UIMesh* decRenderer,
                            std::shared_ptr<engine::Material>& ballMaterial,
                            std::shared_ptr<engine::Material>& decMaterial) {
  GameConfig* config = GameConfig::GetInstance();
  if (ball) {
    if (auto m = config->GetBallMesh(b.ballModel)) ball->mesh.Set(m, b.ballModel);
    Texture(ball, ballMaterial, "Balls/" + b.pic);
  }
  if (!dec) return;
  auto decoration = b.model.empty() ? nullptr : config->GetMesh(b.model);
  if (!decoration) {
    dec->gameObject()->SetActive(false);
    return;
  }
  dec->gameObject()->SetActive(true);
  dec->mesh.Set(decoration, b.model);
  Texture(decRenderer ? decRenderer : dec, decMaterial, "Desc/" + b.descPic);
}

void BallShowItem::OnShow() {
  Node* ball = nodeBall.Get();
  if (!ball) return;
  ball->StopTween("spin");
  ball->Sequence({Tweener_Rotate::RotateBy(ball, 3, 0, -100, 0), Tweener_Misc::Loops(ball, engine::LoopType::Incremental),
                  Tweener_Misc::Name(ball, "spin")});
}

void BallShowItem::OnClick() {
  Node* ele = nodeEle.Get();
  if (!ele || ele->GetTween("EleClick")) return;
  ele->Sequence({Tweener_Move::MoveBy(ele, 0.3, 0, 60), Tweener_Move::MoveBy(ele, 0.2, 0, -60),
                 Tweener_Move::MoveBy(ele, 0.15, 0, 25), Tweener_Move::MoveBy(ele, 0.1, 0, -25),
                 Tweener_Move::MoveBy(ele, 0.15, 0, 10), Tweener_Move::MoveBy(ele, 0.1, 0, -10),
                 Tweener_Misc::Name(ele, "EleClick")});
}

}  // namespace Quarno::Board
