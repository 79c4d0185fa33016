// BallShowItem: the ball showcase on the board screen. It shows the selected ball (its mesh, its "Balls/"
// texture and its decoration), turns it steadily and makes it jump when tapped.
#pragma once

#include <memory>

#include "board/merged_entity.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class UIMesh;
class Material;
}  // namespace engine

namespace Quarno {
class BallItem;
}

namespace Quarno::Board {

class BallShowItem : public MergedEntity {
 public:
  /* SCENE */
  engine::Ref<Node> nodeBall;                   // the showcase ball
  engine::Ref<engine::UIMesh> ballMeshFilter;   // the ball's mesh
  engine::Ref<engine::UIMesh> decMeshFilter;    // an optional decoration mesh
  engine::Ref<engine::UIMesh> decRenderer;      // the decoration's material holder (decMeshFilter when unset)
  engine::Ref<Node> nodeEle;                    // what jumps on a tap

  /* RUN-TIME */
  BallItem* ballItem = nullptr;

  // The steady turn (the board screen's show).
  void OnShow();
  // The tap's jump (once at a time).
  void OnClick();
  // The board's selected ball changed.
  void OnBallChange();
  void ShowItem(BallItem* b);

  // A ball's 3D look: `ball` gets b's ball mesh and its "Balls/" texture; `dec` (when given) b's decoration
  // mesh with its "Desc/" texture on `decRenderer` (on `dec` when null), or is deactivated when b has none.
  // The textures go on the caller's own copies of the materials (`ballMaterial`, `decMaterial`, made on first
  // use), so shared materials stay as they are.
  static void ShowLook(const BallItem& b, engine::UIMesh* ball, engine::UIMesh* dec, engine::UIMesh* decRenderer,
                       std::shared_ptr<engine::Material>& ballMaterial, std::shared_ptr<engine::Material>& decMaterial);

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  engine::SubscriptionId subscription_ = 0;
  bool subscribed_ = false;
  std::shared_ptr<engine::Material> ballMaterial_, decMaterial_;  // own copies, so shared materials stay as they are
};

}  // namespace Quarno::Board
