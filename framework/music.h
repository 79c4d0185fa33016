// Music behind the player's music switch, kept under "states.music" (0 on, 1 off; on by default).
// Turning music off pauses every audio source of the game, sound effects included; turning it on resumes them.
#pragma once

#include "framework/sound.h"

namespace Quarno::Audio {

class Music {
 public:
  enum class State { ENABLE = 0, DISABLE = 1 };

  // The stored switch, read once on first use.
  static State state();
  // Flips the switch (pausing or resuming every source), stores and saves it; returns the new state.
  // A stored value outside the enum is kept and touches no source.
  static State ChangeState();

  // As Sound::Play, behind the music switch.
  static void Play(engine::AudioSource* source, double volume = -1.0, double pitch = -1.0);
  // When music is on: moves the source's object to `parent`'s world position and plays it.
  static void Play(Node* parent, engine::AudioSource* source);
  static void Stop(engine::AudioSource* source);
  // As Sound::Fade, behind the music switch.
  static void Fade(engine::AudioSource* source, double time, double start, double finish, FadeAction action,
                   bool play = true);

  // Forgets the loaded switch so the next use reads the store again (tests).
  static void ResetForTests();
};

}  // namespace Quarno::Audio
