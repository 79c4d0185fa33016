#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

ENGINE_REGISTER_COMPONENT_AS(engine::AudioSource, "AudioSource");

namespace engine {
namespace {

std::vector<AudioSource*>& Registry() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// The sources with something to advance (a main clip started, or one-shots), in the order they started:
// a frame walks these alone, however many silent sources exist.
std::vector<AudioSource*>& Sounding() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// Frees a voice's output and marks it stopped at its start.
void Halt(AudioVoice& voice) {
  AudioDevice::Release(voice);
  voice.playing = false;
  voice.paused = false;
  voice.position = 0.0;
}

// Advances one voice; false once it has played to its end.
bool Step(AudioVoice& voice, double seconds) {
  if (!voice.playing || voice.paused || !voice.clip) return voice.playing;
  if (AudioDevice::HasOutput(voice)) return AudioDevice::Sync(voice);
  const double length = voice.clip->lengthSeconds();
  voice.position += seconds * voice.pitch;
  if (voice.position < length) return true;
  if (voice.loop && length > 0) {
    voice.position = std::fmod(voice.position, length);
    return true;
  }
  return false;
}

}  // namespace

AudioSource::AudioSource() {
  Registry().push_back(this);
  oneShots_.reserve(4);
}

AudioSource::~AudioSource() {
  Halt(main_);
  for (auto& v : oneShots_) AudioDevice::Release(v);
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  if (sounding_) std::erase(Sounding(), this);
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::UpdateAll(double seconds) {
  // (Advancing releases voices only: no source starts or ends during the walk.)
  std::vector<AudioSource*>& sounding = Sounding();
  size_t kept = 0;
  for (AudioSource* s : sounding) {
    s->Advance(seconds);
    if (s->main_.playing || !s->oneShots_.empty())
      sounding[kept++] = s;
    else
      s->sounding_ = false;
  }
  sounding.resize(kept);
}

void AudioSource::ListSounding() {
  if (sounding_) return;
  sounding_ = true;
  Sounding().push_back(this);
}

void AudioSource::Advance(double seconds) {
  if (main_.playing && !Step(main_, seconds)) Halt(main_);
  for (size_t i = 0; i < oneShots_.size();) {
    if (Step(oneShots_[i], seconds)) {
      ++i;
      continue;
    }
    AudioDevice::Release(oneShots_[i]);
    oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
  }
}

void AudioSource::Bind(FieldBinder& b) {
  b.Field("clip", clip_);
  b.Field("volume", volume_);
  b.Field("pitch", pitch_);
  b.Field("loop", loop_);
  b.Field("mute", mute_);
  b.Field("playOnAwake", playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Halt(main_);
  main_.clip = nullptr;
  std::string name = clip ? clip->name() : std::string();
  clip_.Set(std::move(clip), std::move(name));
}

void AudioSource::SetClip(const std::string& resourcePath) {
  Halt(main_);
  main_.clip = nullptr;
  clip_.SetPath(resourcePath);
}

float AudioSource::GainFor(const AudioVoice& voice) const {
  return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * voice.volumeScale;
}

void AudioSource::ApplySettings() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  pitch_ = std::clamp(pitch_, 0.0f, 3.0f);
  auto apply = [this](AudioVoice& v, bool loop) {
    v.gain = GainFor(v);
    v.pitch = pitch_;
    v.loop = loop;
    AudioDevice::Apply(v);
  };
  apply(main_, loop_);
  for (auto& v : oneShots_) apply(v, false);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? volume : 0.0f;
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplySettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplySettings();
}

bool AudioSource::CanPlay() const { return IsAlive() && isActiveAndEnabled(); }

void AudioSource::Play() {
  if (!CanPlay() || !clip_) return;
  const bool restart = main_.playing;
  main_.clip = clip_.shared();
  if (restart) main_.position = 0.0;
  main_.position = std::clamp(main_.position, 0.0, main_.clip->lengthSeconds());
  if (main_.position >= main_.clip->lengthSeconds()) main_.position = 0.0;
  main_.playing = true;
  main_.paused = false;
  main_.volumeScale = 1.0f;
  ApplySettings();
  AudioDevice::Start(main_);
  ListSounding();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay() || !clip) return;
  AudioVoice v;
  v.clip = std::move(clip);
  v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  v.playing = true;
  v.gain = GainFor(v);
  v.pitch = std::clamp(pitch_, 0.0f, 3.0f);
  oneShots_.push_back(std::move(v));
  AudioDevice::Start(oneShots_.back());
  ListSounding();
}

void AudioSource::Stop() {
  Halt(main_);
  for (auto& v : oneShots_) AudioDevice::Release(v);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (main_.playing && !main_.paused) {
    main_.paused = true;
    AudioDevice::SetPaused(main_, true);
  }
  for (auto& v : oneShots_)
    if (!v.paused) {
      v.paused = true;
      AudioDevice::SetPaused(v, true);
    }
}

void AudioSource::UnPause() {
  if (main_.playing && main_.paused) {
    main_.paused = false;
    AudioDevice::SetPaused(main_, false);
  }
  for (auto& v : oneShots_)
    if (v.paused) {
      v.paused = false;
      AudioDevice::SetPaused(v, false);
    }
}

void AudioSource::SetTime(float seconds) {
  double t = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  AudioClip* c = main_.playing && main_.clip ? main_.clip.get() : clip_.get();
  if (c) {
    const double length = c->lengthSeconds();
    if (t >= length) t = loop_ ? std::fmod(t, length) : std::max(0.0, length - 1.0 / c->frequency());
  } else {
    t = 0.0;
  }
  main_.position = t;
  AudioDevice::Seek(main_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Halt(main_); }

void AudioSource::OnDestroy() {
  Halt(main_);
  for (auto& v : oneShots_) AudioDevice::Release(v);
  oneShots_.clear();
}

}  // namespace engine
