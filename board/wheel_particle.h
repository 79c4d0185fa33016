// WheelParticle: a decorative particle of the wheel that takes a random sprite of its list.
#pragma once

#include <memory>
#include <vector>

#include "board/merged_entity.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"

namespace Quarno::Board {

class WheelParticle : public MergedEntity {
 public:
  std::vector<engine::AssetRef<engine::Sprite>> sprites;  // set in the scene

  // The node's sprite = a random entry of `sprites`.
  void SetSprite();
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Board
