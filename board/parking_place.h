// ParkingPlace: one of the board's twelve cells. It holds one ball or one gift box (or nothing), shows the
// ball's level badge and runs the ball's production timer.
#pragma once

#include "engine/core/object.h"
#include "framework/node.h"

namespace engine {
class Text;
}

namespace Quarno::Board {

class ParkingManager;
class Plane;
class GiftBox;

class ParkingPlace : public Node {
 public:
  /* SCENE */
  engine::Ref<ParkingManager> parkMgr;
  engine::Ref<Node> nodeTagLv;      // the level badge
  engine::Ref<engine::Text> txtLv;  // its text
  int index = 0;                    // slot in the record's plantLvs

  /* RUN-TIME */
  engine::Ref<Plane> plane;
  engine::Ref<GiftBox> giftBox;
  float goldTimer = 0;  // seconds toward the next production tick

  // Links a ball (or none: clears the timer and hides the badge).
  void SetPlane(Plane* p);
  Plane* GetPlane() const;
  void SetBox(GiftBox* b);
  GiftBox* GetBox() const;
  bool IsEmpty() const;
  void ShowLvTag();
  void HideLvTag();
  // Shows what the place holds at its position.
  void OnShow();
  // Opens the box on the place: the popup for a special box, the ball at once otherwise.
  void OpenBox();
  // One frame of production.
  void UpdateLogic();
  // Catch-up of `seconds` in whole intervals, without labels.
  void AdjustTime(float seconds);

  // The place's position in board coordinates.
  engine::Vector3 BoardPosition() const;

  void OnCreate() override;
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Board
