// Sound effects behind the player's sound switch, kept under "states.sound" (0 on, 1 off; on by default).
// Play and Fade do nothing while the switch is off; Stop always stops.
#pragma once

#include <functional>

namespace engine {
class AudioSource;
}

namespace Quarno::Audio {

class Node;

// What a fade calls when it has ended, with the faded source (null if it was destroyed meanwhile).
using FadeAction = std::function<void(engine::AudioSource*)>;

class Sound {
 public:
  enum class State { ENABLE = 0, DISABLE = 1 };

  // The stored switch, read once on first use.
  static State state();
  // Flips the switch, stores and saves it; returns the new state. A stored value outside the enum is kept.
  static State ChangeState();

  // When the source exists and sound is on: sets the volume when `volume` > -1 and the pitch when
  // `pitch` > -1, then plays the source from its start.
  static void Play(engine::AudioSource* source, double volume = -1.0, double pitch = -1.0);
  // When sound is on: moves the source's object to `parent`'s world position and plays it.
  static void Play(Node* parent, engine::AudioSource* source);
  static void Stop(engine::AudioSource* source);
  // When sound is on: starts the source if `play` and it is silent, sets its volume to `start`, then moves
  // the volume to `finish` over `time` seconds (in-out sine) and calls `action`. Nothing at all when off.
  static void Fade(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                   bool play = true);

  // Forgets the loaded switch so the next use reads the store again (tests).
  static void ResetForTests();
};

namespace detail {
// The shared work of Music and Sound once their switch has been checked.
void PlaySource(engine::AudioSource* source, double volume, double pitch);
void PlaySourceAt(Node* parent, engine::AudioSource* source);
void FadeSource(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                bool play);
// Reads a switch from the store once: `cache` holds the value after the first call.
int LoadSwitch(const char* key, int& cache, bool& loaded);
// The next value of a two-state switch (on <-> off); other values stay as they are.
int FlipSwitch(int value, int a, int b);
}  // namespace detail

}  // namespace Quarno::Audio
