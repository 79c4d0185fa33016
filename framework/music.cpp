#include "framework/music.h"

#include "engine/app/module.h"
#include "engine/audio/audio_source.h"
#include "framework/storage.h"

namespace Quarno::Audio {
namespace {

constexpr const char* kKey = "states.music";
int stored = 0;
bool loaded = false;

// Tests start each case with the switches unread.
class SwitchReset final : public engine::EngineModule {
 public:
  SwitchReset() { engine::Modules::Register(this); }
  const char* Name() const override { return "audio switches"; }
  void OnReset() override {
    Music::ResetForTests();
    Sound::ResetForTests();
  }
};
SwitchReset switchReset;

}  // namespace

Music::State Music::state() { return static_cast<State>(detail::LoadSwitch(kKey, stored, loaded)); }

Music::State Music::ChangeState() {
  const State before = state();
  if (before == State::DISABLE) {
    stored = static_cast<int>(State::ENABLE);
    for (engine::AudioSource* s : engine::AudioSource::All()) s->UnPause();
  } else if (before == State::ENABLE) {
    stored = static_cast<int>(State::DISABLE);
    for (engine::AudioSource* s : engine::AudioSource::All()) s->Pause();
  }
  Storage::SetInt(kKey, stored);
  Storage::Save();
  return static_cast<State>(stored);
}

void Music::Play(engine::AudioSource* source, double volume, double pitch) {
  if (state() == State::ENABLE) detail::PlaySource(source, volume, pitch);
}

void Music::Play(Node* parent, engine::AudioSource* source) {
  if (state() == State::ENABLE) detail::PlaySourceAt(parent, source);
}

void Music::Stop(engine::AudioSource* source) {
  if (source && source->IsAlive()) source->Stop();
}

void Music::Fade(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                 bool play) {
  if (state() == State::ENABLE) detail::FadeSource(source, time, start, finish, std::move(action), play);
}

void Music::ResetForTests() { loaded = false; }

}  // namespace Quarno::Audio
