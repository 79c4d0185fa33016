// DisplaySkin: one ball of the skin carousel: the level's 3D ball with its "Balls/" texture (the locked
// material while undiscovered), its decoration when it has one, a steady spin and the selection ring.
#pragma once

#include "board/merged_entity.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
class UIMesh;
}

namespace Quarno {
class BallItem;
}

namespace Quarno::Application::Widgets {

class DisplaySkin : public Board::MergedEntity {
 public:
  /* SCENE */
  engine::Ref<Node> nodeBall;     // the spinning ball
  engine::Ref<Node> nodeSel;      // selection ring
  engine::Ref<Node> nodeElement;  // the decoration's node
  engine::Ref<engine::UIMesh> ballRenderer;  // the ball's mesh and material
  engine::Ref<engine::UIMesh> decRenderer;   // the decoration's mesh and material
  engine::AssetRef<engine::Material> openMaterial, unopenMaterial;

  /* RUN-TIME */
  BallItem* item = nullptr;

  void SetItem(BallItem* b);
  void OnUpdateData();
  void OnSel();
  void OnUnSel();
  void SetBallScale(int s);
  void BallScaleTo(int s);

  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
