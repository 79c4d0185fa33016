// AudioDevice: the sound output. On the desktop it opens an OpenAL device; headless (or when no device
// opens) it stays closed and every voice runs on the frame clock alone. Sources talk to it through voices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// One sounding clip of a source (its main clip or a one-shot): what plays, where it is, how it sounds.
struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  double position = 0.0;  // seconds into the clip
  float gain = 1.0f;      // final gain (source volume x one-shot scale, 0 when muted)
  float pitch = 1.0f;
  float volumeScale = 1.0f;  // one-shots: the scale given to PlayOneShot
  bool loop = false;
  bool playing = false;  // started and not stopped (also while paused)
  bool paused = false;
  // The device output bound to this voice: valid only while `outputGeneration` matches the open device.
  uint32_t output = 0;
  uint32_t outputGeneration = 0;
};

class AudioDevice {
 public:
  // Opens the system's default output device ("" = default) or a named one. Returns "" or why it failed.
  static std::string Open(const std::string& deviceName = "");
  // Opens an output that renders into memory on request (tests check the mix with RenderLoopback).
  static std::string OpenLoopback(int frequency = 44100);
  // Closes the output; playing voices go on silently on the frame clock.
  static void Close();
  static bool IsOpen();
  // The device's name, or "" when closed.
  static std::string DeviceName();
  // Loopback only: mixes `frames` stereo frames and returns them interleaved (empty when not a loopback).
  static std::vector<float> RenderLoopback(int frames);
  // Errors the output reported since the last call ("" when none).
  static std::string TakeErrors();

  // Voice operations; each does nothing while the device is closed or the voice has no output.
  // Binds an output to the voice and plays from its position.
  static void Start(AudioVoice& voice);
  // Stops the voice's output and gives it back.
  static void Release(AudioVoice& voice);
  static void SetPaused(AudioVoice& voice, bool paused);
  // Sends gain, pitch and loop to the output.
  static void Apply(AudioVoice& voice);
  // Moves the output to the voice's position.
  static void Seek(AudioVoice& voice);
  // True when the voice is bound to an open output.
  static bool HasOutput(const AudioVoice& voice);
  // Reads the output back: its position into voice.position; false once it has played to its end.
  static bool Sync(AudioVoice& voice);

  // A clip is going away: frees its device buffer.
  static void ForgetClip(const AudioClip* clip);
};

}  // namespace engine
