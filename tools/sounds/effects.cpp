#include "tools/sounds/effects.h"

#include <cmath>

namespace sounds {
namespace {

const std::vector<float> kWarm = {1.0f, 0.4f, 0.15f};
const std::vector<float> kPure = {1.0f};
const std::vector<float> kBright = {1.0f, 0.5f, 0.3f, 0.15f, 0.08f};

// A bell note: FM with a harmonic ratio and a falling index.
void Bell(Track& t, double start, double midi, double length, float gain, double ratio = 2.0) {
  t.Fm(start, length, NoteHz(midi), ratio, 3.0, 0.3, Envelope{0.002, 0.0, length * 0.3, 0.04}, gain);
}

Track Button() {
  Track t(0.09, false);
  t.Tone(0.0, 0.09, 1400.0, 700.0, kWarm, Envelope{0.001, 0.0, 0.02, 0.02}, 0.8f);
  t.NoiseBurst(0.0, 0.012, 6000.0, Envelope{0.0005, 0.0, 0.003, 0.004}, 0.3f, 3);
  t.Finish(0.6f);
  return t;
}

Track CoinIn() {
  Track t(0.45, false);
  Bell(t, 0.0, 83, 0.2, 0.6f);   // B5
  Bell(t, 0.07, 88, 0.38, 0.7f);  // E6
  t.Finish(0.55f);
  return t;
}

Track Coin() {
  Track t(0.22, false);
  t.Tone(0.0, 0.22, NoteHz(88), NoteHz(88), kBright, Envelope{0.002, 0.02, 0.06, 0.03}, 0.6f);
  t.Tone(0.04, 0.18, NoteHz(95), NoteHz(95), kPure, Envelope{0.002, 0.0, 0.05, 0.03}, 0.4f);
  t.Finish(0.55f);
  return t;
}

Track Card() {
  Track t(0.4, false);
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.05, notes[i], 0.25, 0.5f, 3.0);
  t.Finish(0.5f);
  return t;
}

Track Boost() {
  Track t(0.6, false);
  t.NoiseBurst(0.0, 0.6, 2500.0, Envelope{0.15, 0.1, 0.2, 0.15}, 0.7f, 11);
  t.Tone(0.0, 0.6, 180.0, 900.0, kWarm, Envelope{0.05, 0.2, 0.2, 0.15}, 0.45f);
  t.Finish(0.6f);
  return t;
}

Track Plate() {
  Track t(0.2, false);
  t.Kick(0.0, 0.9f, 220.0, 90.0, 0.2);
  t.NoiseBurst(0.0, 0.03, 2000.0, Envelope{0.0005, 0.0, 0.008, 0.01}, 0.25f, 17);
  t.Finish(0.6f);
  return t;
}

Track Trampoline() {
  Track t(0.45, false);
  const long n = static_cast<long>(t.size());
  double phase = 0.0;
  Envelope env{0.003, 0.05, 0.15, 0.08};
  for (long k = 0; k < n; ++k) {
    double s = static_cast<double>(k) / kSampleRate;
    double hz = 220.0 + 380.0 * (s / 0.45) + 40.0 * std::sin(2.0 * M_PI * 18.0 * s);
    phase += hz / kSampleRate;
    t.Add(k, (SinTurns(phase) + 0.3f * SinTurns(2 * phase)) * env.At(s, 0.45) * 0.7f);
  }
  t.Finish(0.6f);
  return t;
}

Track Merge() {
  Track t(0.55, false);
  t.Tone(0.0, 0.12, NoteHz(72), NoteHz(79), kWarm, Envelope{0.002, 0.02, 0.05, 0.03}, 0.6f);
  Bell(t, 0.08, 84, 0.45, 0.55f);
  Bell(t, 0.08, 91, 0.45, 0.3f, 3.0);
  t.NoiseBurst(0.08, 0.3, 8000.0, Envelope{0.01, 0.0, 0.08, 0.1}, 0.08f, 23, true);
  t.Finish(0.6f);
  return t;
}

Track OpenBox() {
  Track t(0.6, false);
  t.Tone(0.0, 0.08, 300.0, 900.0, kWarm, Envelope{0.001, 0.01, 0.03, 0.02}, 0.6f);
  const double notes[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) Bell(t, 0.06 + i * 0.06, notes[i], 0.35, 0.45f);
  t.Finish(0.6f);
  return t;
}

Track DropBox() {
  Track t(0.22, false);
  t.Kick(0.0, 0.9f, 160.0, 60.0, 0.22);
  t.NoiseBurst(0.0, 0.06, 1200.0, Envelope{0.001, 0.0, 0.015, 0.02}, 0.35f, 29);
  t.Finish(0.6f);
  return t;
}

Track RemoveUnit() {
  Track t(0.35, false);
  t.Tone(0.0, 0.35, 900.0, 200.0, kWarm, Envelope{0.005, 0.05, 0.12, 0.08}, 0.6f);
  t.NoiseBurst(0.0, 0.3, 1500.0, Envelope{0.02, 0.0, 0.1, 0.1}, 0.15f, 31);
  t.Finish(0.55f);
  return t;
}

// A one-second tick-tock, meant to loop while the revive offer counts down.
Track Revive() {
  Track t(1.0, true);
  t.Tone(0.0, 0.06, 1800.0, 1700.0, kWarm, Envelope{0.0005, 0.0, 0.012, 0.01}, 0.7f);
  t.Tone(0.5, 0.06, 1300.0, 1250.0, kWarm, Envelope{0.0005, 0.0, 0.012, 0.01}, 0.6f);
  t.Tone(0.0, 0.25, NoteHz(57), NoteHz(57), kWarm, Envelope{0.005, 0.0, 0.08, 0.05}, 0.35f);
  t.Finish(0.5f);
  return t;
}

// The three pulses of a ready present, each a step higher.
Track PresentPulse(int step) {
  Track t(0.4, false);
  const double base = 76 + 3 * step;
  Bell(t, 0.0, base, 0.35, 0.6f);
  Bell(t, 0.03, base + 7, 0.35, 0.3f, 3.0);
  t.Finish(0.5f);
  return t;
}

Track PresentNormal() {
  Track t(0.12, false);
  t.Tone(0.0, 0.12, 500.0, 380.0, kWarm, Envelope{0.001, 0.0, 0.03, 0.03}, 0.6f);
  t.Finish(0.45f);
  return t;
}

// Ratchet clicks slowing down over four seconds, as the wheel turns.
Track WheelSpin() {
  const double length = 4.0;
  Track t(length, false);
  // The disc follows an out-sine ease: angle(s) = sin(s / length * pi / 2); a click every 1/60 of the way.
  const int clicks = 60;
  for (int i = 0; i < clicks; ++i) {
    double s = length * std::asin(static_cast<double>(i) / clicks) * 2.0 / M_PI;
    t.Tone(s, 0.03, 2400.0, 2000.0, kWarm, Envelope{0.0005, 0.0, 0.006, 0.01}, 0.5f);
    t.NoiseBurst(s, 0.01, 5000.0, Envelope{0.0003, 0.0, 0.003, 0.003}, 0.2f, 41 + i);
  }
  t.Finish(0.5f);
  return t;
}

Track WheelComplete() {
  Track t(0.9, false);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.08, notes[i], 0.6, 0.45f);
  t.Tone(0.32, 0.55, NoteHz(60), NoteHz(60), kWarm, Envelope{0.01, 0.1, 0.2, 0.15}, 0.3f);
  t.Finish(0.6f);
  return t;
}

// A short fanfare: a rising major arpeggio that lands on a held chord.
Track Reward() {
  Track t(1.3, false);
  const double notes[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i)
    t.Tone(i * 0.09, 0.2, NoteHz(notes[i]), NoteHz(notes[i]), kBright, Envelope{0.004, 0.04, 0.08, 0.05}, 0.35f);
  for (double n : {72.0, 76.0, 79.0, 84.0})
    t.Tone(0.36, 0.9, NoteHz(n), NoteHz(n), kBright, Envelope{0.01, 0.25, 0.25, 0.3}, 0.22f, 0.003);
  Bell(t, 0.36, 96, 0.8, 0.2f);
  t.Finish(0.6f);
  return t;
}

Track Unlock() {
  Track t(1.1, false);
  t.NoiseBurst(0.0, 0.5, 9000.0, Envelope{0.3, 0.0, 0.1, 0.15}, 0.12f, 53, true);
  t.Tone(0.0, 0.5, 300.0, 1200.0, kPure, Envelope{0.3, 0.0, 0.1, 0.1}, 0.25f);
  for (double n : {74.0, 78.0, 81.0, 86.0}) Bell(t, 0.45, n, 0.65, 0.3f);
  t.Finish(0.6f);
  return t;
}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"sounds/button", Button},
      {"sounds/coin_in", CoinIn},
      {"sounds/coin", Coin},
      {"sounds/card", Card},
      {"sounds/boost", Boost},
      {"sounds/plate", Plate},
      {"sounds/trampoline", Trampoline},
      {"sounds/merge", Merge},
      {"sounds/open_box", OpenBox},
      {"sounds/drop_box", DropBox},
      {"sounds/remove_unit", RemoveUnit},
      {"sounds/revive", Revive},
      {"sounds/present_active1", [] { return PresentPulse(1); }},
      {"sounds/present_active2", [] { return PresentPulse(2); }},
      {"sounds/present_active3", [] { return PresentPulse(3); }},
      {"sounds/present_normal", PresentNormal},
      {"sounds/wheel_spin", WheelSpin},
      {"sounds/wheel_complete", WheelComplete},
      {"sounds/reward", Reward},
      {"sounds/unlock", Unlock},
  };
  return effects;
}

}  // namespace sounds
