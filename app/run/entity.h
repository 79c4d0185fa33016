// The run's scene nodes: Entity (a Node that knows the run scene controller) and Element (a track piece or
// the ball, which recycles itself once it has fallen lengthOfDeath behind the ball during a run).
#pragma once

#include "engine/core/object.h"
#include "engine/core/types.h"
#include "framework/node.h"

namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Application::Entities {

class Character;

// A run node with the run scene controller. A pooled copy made from a prefab finds the registered run
// scene controller when its own field was left empty.
class Entity : public Node {
 public:
  engine::Ref<SlopeController> controller;

  // The run scene controller: the bound one, else the one registered in the application controller.
  SlopeController* Scene();

  void Bind(engine::FieldBinder& b) override;
};

// A piece of the run that recycles itself behind the ball.
class Element : public Entity {
 public:
  int lengthOfDeath = 100;

  // Called at the end of each piece's creation step; empty but for the finish plate.
  virtual void ApplySkin() {}

  // Recycles when, in GAME, the piece's world z is below the ball's world z - lengthOfDeath: every child
  // carrying a Node goes back to its pool through the guarded Destroy, then the piece itself.
  void Recycle(float ballZ);
  // Destroys (back to their pools) every live child node, leaving the piece itself.
  void DestroyChildNodes();

  void Bind(engine::FieldBinder& b) override;

 protected:
  void Update() override;
};

// Where a point of the run's world lies against what the run camera shows this frame: behind its image plane
// (by more than `margin`), in sight, or beyond the fog's end (or the far plane when there is no fog).
enum class Sight { BEHIND, IN_SIGHT, BEYOND };
Sight SightOf(const engine::Vector3& point, float margin);

// The ball's base (adds nothing).
class Ball : public Element {};

}  // namespace Quarno::Application::Entities
