// Elements: the run's piece pools, one per kind of object the run creates in numbers, each bound in the scene
// with its template.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "framework/pool.h"

namespace Quarno::Application::Entities {

class Elements : public engine::Behaviour {
 public:
  // In declaration order.
  engine::Ref<Pool> decoration1, decoration2, decoration3, decoration4, decoration5;
  engine::Ref<Pool> plate, boost, coin, itemCard;
  engine::Ref<Pool> characterDecoration1, characterDecoration2, characterDecoration3;
  engine::Ref<Pool> currency;  // the mission reward popup's icon burst; left out of Pause/Resume/Clear
  engine::Ref<Pool> wheelParticle, finishPlate, tunnels;
  engine::Ref<Pool> shpaeTunnel3, shpaeTunnel4, shpaeTunnel6;
  engine::Ref<Pool> tunnelLongLong, dangerBlock, thinSlope, thinSlopeS, begin;
  engine::Ref<Pool> diskCircle, diskDiamond, diskTriangle, rollerEnd, plateCircle;

  // Every pool but currency, paused or resumed with its live pieces.
  void Pause();
  void Resume();
  // Takes every live piece back (hidden, kept for reuse): a reset starts the track over with the same
  // copies instead of leaving the old ones behind.
  void Clear();
  void RecycleAll();
  // Live pieces over every pool but currency.
  int LiveCount() const;
  // Copies made over every pool but currency.
  int Capacity() const;

  void Bind(engine::FieldBinder& b) override;

 private:
  template <class F>
  void ForEachPool(F&& f) const;
};

}  // namespace Quarno::Application::Entities
