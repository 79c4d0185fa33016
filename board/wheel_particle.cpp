#include "board/wheel_particle.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "framework/math.h"

ENGINE_REGISTER_COMPONENT(Quarno::Board::WheelParticle);

namespace Quarno::Board {

void WheelParticle::Bind(engine::FieldBinder& b) {
  MergedEntity::Bind(b);
  b.Field("sprites", sprites);
}

void WheelParticle::SetSprite() {
  if (sprites.empty()) return;
  const engine::AssetRef<engine::Sprite>& pick = sprites[Math::Random(0, static_cast<int>(sprites.size()) - 1)];
  if (engine::Image* image = gameObject()->GetComponent<engine::Image>())
    image->sprite.Set(pick.shared(), pick.GetPath());
  else if (engine::SpriteRenderer* r = gameObject()->GetComponent<engine::SpriteRenderer>())
    r->SetSprite(pick.shared());
}

}  // namespace Quarno::Board
