// AudioSource: a component that plays clips, one main clip (Play, Pause, Stop, time) and any number of
// one-shots on top. Every source, active or not, is listed in AudioSource::All().
//
// Playback rules:
// - Play() starts the clip from `time` when the source is stopped (0 unless SetTime moved it), and from
//   the start when it is playing or paused. It does nothing while the source is not active and enabled.
// - Stop() ends the clip and every one-shot and rewinds `time` to 0; a clip that plays to its end stops too.
// - Pause() holds the clip and the one-shots where they are; UnPause() goes on from there.
// - Switching the object (or the source) off stops the main clip; one-shots keep sounding to their end.
// - Sources play on the unscaled frame clock: the game's time scale does not slow them.
#pragma once

#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  // Every source that exists, active or not, in creation order.
  static const std::vector<AudioSource*>& All();
  // Advances every sounding source by `seconds` of unscaled time (the audio module calls it once a frame).
  static void UpdateAll(double seconds);

  /* CLIP */
  AudioClip* clip() const { return clip_.get(); }
  const std::shared_ptr<AudioClip>& sharedClip() const { return clip_.shared(); }
  // Changing the clip stops the main clip and rewinds to 0.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Loads the clip by resource path ("bgm/bj0"); a missing one leaves no clip.
  void SetClip(const std::string& resourcePath);

  /* SETTINGS (applied at once to everything the source plays) */
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to 0..3
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Starts the clip whenever the source becomes active and enabled (off unless a scene file turns it on).
  bool playOnAwake = false;

  /* PLAYBACK */
  void Play();
  // Plays `clip` once on top of whatever plays, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  // True while the main clip plays (false while paused or stopped).
  bool isPlaying() const { return main_.playing && !main_.paused; }
  // True while the main clip is paused.
  bool isPaused() const { return main_.playing && main_.paused; }
  // Seconds into the main clip (or where the next Play starts).
  float time() const { return static_cast<float>(main_.position); }
  // Moves the main clip to `seconds` (clamped into the clip).
  void SetTime(float seconds);
  // One-shots still sounding.
  int playingOneShots() const { return static_cast<int>(oneShots_.size()); }

  void Bind(FieldBinder& b) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Advance(double seconds);
  // Puts the source on the list UpdateAll walks (it leaves once nothing of it sounds).
  void ListSounding();
  void ApplySettings();
  float GainFor(const AudioVoice& voice) const;
  bool CanPlay() const;

  AssetRef<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
  bool sounding_ = false;
};

}  // namespace engine
