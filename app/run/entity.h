// The run's scene nodes: Entity (a Node that knows the run scene controller) and Element (a track piece or
// the ball, which recycles itself once it has fallen lengthOfDeath behind the ball during a run).
#pragma once

#include <array>
#include <cstring>

#include "engine/core/object.h"
#include "engine/core/transform.h"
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
  // Update's recycling step, given this frame's run scene controller (Run::Scene()): false when the piece has
  // just gone back to its pool.
  bool StayOrRecycle(SlopeController* scene);
};

// Where a point of the run's world lies against what the run camera shows this frame: behind its image plane
// (by more than `margin`), in sight, or beyond the fog's end (or the far plane when there is no fog).
enum class Sight { BEHIND, IN_SIGHT, BEYOND };
// `scene`: this frame's run scene controller (Run::Scene()).
Sight SightOf(const engine::Vector3& point, float margin, SlopeController* scene);

// A transform's world position, kept with what it was computed from: the transform's local position and the
// parent, position, rotation and scale of each ancestor. A world position is a function of just these, so
// while they all match bitwise the kept one is exact; any change (a move, a reparenting, a moved ancestor)
// computes it afresh. Chains deeper than kMaxAncestors are computed every time.
class KeptPosition {
 public:
  static constexpr int kMaxAncestors = 4;

  const engine::Vector3& Of(const engine::Transform& t) { return Holds(t) ? world_ : Refresh(t); }

 private:
  struct Placement {
    const engine::Transform* node;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
  };
  // Bitwise, as the world matrix cache compares local values.
  template <class T>
  static bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  bool Holds(const engine::Transform& t) const {
    if (ancestors_ < 0 || !Same(t.localPosition(), local_)) return false;
    const engine::Transform* a = t.parent();
    for (int i = 0; i < ancestors_; ++i, a = a->parent()) {
      const Placement& p = placements_[i];
      if (a != p.node || !Same(a->localPosition(), p.position) || !Same(a->localRotation(), p.rotation) ||
          !Same(a->localScale(), p.scale))
        return false;
    }
    return a == nullptr;
  }
  const engine::Vector3& Refresh(const engine::Transform& t);

  int ancestors_ = -1;  // placements kept (-1: none)
  engine::Vector3 local_{0}, world_{0};
  std::array<Placement, kMaxAncestors> placements_{};
};

// The ball's base (adds nothing).
class Ball : public Element {};

}  // namespace Quarno::Application::Entities
