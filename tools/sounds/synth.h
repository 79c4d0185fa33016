// Small additive/FM synthesis kit for the sound generator: a mono float track that notes are mixed into,
// table oscillators, envelopes and a seeded noise source. Loop tracks wrap every write around their end,
// so a note that rings past the end continues at the start and the loop is seamless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 22050;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// Sine of a phase in turns (0..1 is one period), read from a table.
float SinTurns(double turns);

// Attack / hold / exponential decay envelope, in seconds.
struct Envelope {
  double attack = 0.005;
  double hold = 0.0;
  double decay = 0.3;      // time constant of the exponential fall after the hold
  double release = 0.05;   // linear fade to zero over the last `release` seconds of the note
  // Level at time t into a note lasting `length` seconds.
  float At(double t, double length) const;
};

// A deterministic white-noise source.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
  // A sample in [-1, 1].
  float Next();

 private:
  uint32_t state_;
};

// One-pole low-pass filter (cutoff in Hz).
class LowPass {
 public:
  explicit LowPass(double cutoffHz);
  float Process(float x);

 private:
  float a_;
  float y_ = 0.0f;
};

// A mono float track at kSampleRate.
class Track {
 public:
  Track(double seconds, bool loop);

  size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  // Adds `value` at sample index i (wrapped on loop tracks, dropped past the end otherwise).
  void Add(long i, float value);

  // A tone of `partials` (amplitude per harmonic, starting at the fundamental) gliding from hz to hzEnd.
  void Tone(double start, double length, double hz, double hzEnd, const std::vector<float>& partials,
            const Envelope& env, float gain, double detune = 0.0);
  // A two-operator FM tone: carrier at hz, modulator at hz * ratio, modulation index falling from
  // index to indexEnd over the note.
  void Fm(double start, double length, double hz, double ratio, double index, double indexEnd, const Envelope& env,
          float gain);
  // Filtered noise.
  void NoiseBurst(double start, double length, double cutoffHz, const Envelope& env, float gain, uint32_t seed,
                  bool highPass = false);
  // A bass-drum thump: a sine falling from hz to hzEnd.
  void Kick(double start, float gain, double hz = 130.0, double hzEnd = 45.0, double length = 0.22);

  // Scales the track so its peak is `peak`, with a gentle saturation; short fades on one-shots.
  void Finish(float peak);
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  bool loop_;
};

// Writes a 16-bit mono WAV file; returns "" or an error.
std::string WriteWav(const std::string& path, const Track& track);

}  // namespace sounds
