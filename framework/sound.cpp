#include "framework/sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio_node.h"
#include "framework/storage.h"

namespace Quarno::Audio {
namespace {

constexpr const char* kKey = "states.sound";
int stored = 0;
bool loaded = false;

}  // namespace

namespace detail {

int LoadSwitch(const char* key, int& cache, bool& isLoaded) {
  if (!isLoaded) {
    cache = Storage::GetInt(key, 0);
    isLoaded = true;
  }
  return cache;
}

int FlipSwitch(int value, int a, int b) {
  if (value == a) return b;
  if (value == b) return a;
  return value;
}

void PlaySource(engine::AudioSource* source, double volume, double pitch) {
  if (!source || !source->IsAlive()) return;
  if (volume > -1.0) source->SetVolume(static_cast<float>(volume));
  if (pitch > -1.0) source->SetPitch(static_cast<float>(pitch));
  source->SetTime(0.0f);
  source->Play();
}

void PlaySourceAt(Node* parent, engine::AudioSource* source) {
  if (!source || !source->IsAlive()) return;
  if (parent && parent->IsAlive()) source->transform()->SetPosition(parent->transform()->position());
  PlaySource(source, -1.0, -1.0);
}

void FadeSource(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                bool play) {
  if (!source || !source->IsAlive()) return;
  if (play && !source->isPlaying()) PlaySource(source, -1.0, -1.0);
  source->SetVolume(static_cast<float>(start));
  engine::Ref<engine::AudioSource> ref(source);
  const float seconds = time > 0 ? static_cast<float>(time) : 0.0f;
  if (seconds <= 0.0f) source->SetVolume(static_cast<float>(finish));  // a zero-length fade lands at once
  auto& tweens = engine::TweenManager::Default();
  auto volume = tweens.To([ref] { return ref ? ref->volume() : 0.0f; },
                          [ref](float v) {
                            if (ref) ref->SetVolume(v);
                          },
                          static_cast<float>(finish), seconds);
  volume.SetEase(engine::Ease::InOutSine);
  tweens.NewSequence().Append(volume).AppendCallback([ref, action = std::move(action)] {
    if (action) action(ref.Get());
  });
}

}  // namespace detail

Sound::State Sound::state() { return static_cast<State>(detail::LoadSwitch(kKey, stored, loaded)); }

Sound::State Sound::ChangeState() {
  stored = detail::FlipSwitch(static_cast<int>(state()), static_cast<int>(State::ENABLE),
                              static_cast<int>(State::DISABLE));
  Storage::SetInt(kKey, stored);
  Storage::Save();
  return static_cast<State>(stored);
}

void Sound::Play(engine::AudioSource* source, double volume, double pitch) {
  if (state() == State::ENABLE) detail::PlaySource(source, volume, pitch);
}

void Sound::Play(Node* parent, engine::AudioSource* source) {
  if (state() == State::ENABLE) detail::PlaySourceAt(parent, source);
}

void Sound::Stop(engine::AudioSource* source) {
  if (source && source->IsAlive()) source->Stop();
}

void Sound::Fade(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                 bool play) {
  if (state() == State::ENABLE) detail::FadeSource(source, time, start, finish, std::move(action), play);
}

void Sound::ResetForTests() { loaded = false; }

}  // namespace Quarno::Audio
