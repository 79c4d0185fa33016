/*
 * Binds the ball's references, hands its meshes and two own materials to the board's shared look
 * code, and turns it with one endless named tween.
 */
#include "ui/popups/ball_model.h"

#include "board/ball_show_item.h"
#include "engine/core/field_binder.h"
#include "engine/ui/ui_mesh.h"
#include "framework/node.h"
#include "framework/tweener_families.h"

namespace Quarno::Popups {

void BallModel::Bind(engine::FieldBinder& b) {
  b.Field("ball", ball);
  b.Field("decoration", decoration);
  b.Field("turn", turn);
}

void BallModel::Look(const BallItem& b) {
  if (engine::UIMesh* mesh = ball.Get())
    Board::BallShowItem::ShowLook(b, mesh, decoration.Get(), nullptr, ballMaterial_, decMaterial_);
}

void BallModel::Turn() {
  Node* node = turn.Get();
  // The sequence below carries the name "turn", so a repeated call finds it running and stacks no
  // second rotation.
  if (!node || node->GetTween("turn")) return;
  node->Sequence({Tweener_Rotate::RotateBy(node, 3, 0, -100, 0),
                  Tweener_Misc::Loops(node, engine::LoopType::Incremental), Tweener_Misc::Name(node, "turn")});
}

}  // namespace Quarno::Popups
