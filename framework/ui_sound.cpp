#include "framework/ui_sound.h"

#include "engine/core/registry.h"
#include "framework/sound.h"

ENGINE_REGISTER_COMPONENT(Quarno::Audio::UISound);

namespace Quarno::Audio {

void UISound::PlayButton() { Sound::Play(button); }

void UISound::PlayCoinIn() { Sound::Play(coinIn); }

}  // namespace Quarno::Audio
