// UISound: the scene's button and coin sounds, reachable from anywhere through the last one created.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace Quarno::Audio {

class UISound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> button;
  engine::Ref<engine::AudioSource> coinIn;

  // The last UISound created (null once it is destroyed).
  static UISound* Instacne() { return instance.Get(); }
  static inline engine::Ref<UISound> instance;

  // Sound::Play of the button source.
  void PlayButton();
  // Sound::Play of the coin source.
  void PlayCoinIn();

  void Bind(engine::FieldBinder& b) override {
    b.Field("button", button);
    b.Field("coinIn", coinIn);
  }

 protected:
  void Awake() override { instance = this; }
};

}  // namespace Quarno::Audio
