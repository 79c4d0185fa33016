// BallModel: the 3D ball of a popup that presents a ball: the UI meshes that take the ball's look (its mesh and
// "Balls/" texture, its decoration) and the node that turns it slowly.
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {
class FieldBinder;
class Material;
class UIMesh;
}  // namespace engine

namespace Quarno {
class BallItem;
class Node;
}  // namespace Quarno

namespace Quarno::Popups {

struct BallModel {
  engine::Ref<engine::UIMesh> ball;        // the ball's mesh
  engine::Ref<engine::UIMesh> decoration;  // its decoration mesh (optional; hidden for a ball without one)
  engine::Ref<Node> turn;                  // what turns (optional)

  void Bind(engine::FieldBinder& b);
  // Puts the look of `b` on the meshes (nothing without a ball mesh).
  void Look(const BallItem& b);
  // Turns `turn` by -100 degrees about its vertical axis every 3 s, for ever.
  void Turn();

 private:
  std::shared_ptr<engine::Material> ballMaterial_, decMaterial_;  // own copies with the ball's textures
};

}  // namespace Quarno::Popups
