// The menu music: short seamless loops built from a chord progression, a bass line, an arpeggio, a soft pad
// and light drums.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/sounds/synth.h"

namespace sounds {

// One loop: eight bars of four beats, two bars per chord.
struct Song {
  std::string name;
  double bpm = 120.0;
  int key = 60;                              // MIDI note of the tonic
  std::array<std::array<int, 3>, 4> chords;  // semitones above the key, lowest first
  std::array<int, 8> arpeggio;               // per eighth note: 0-2 chord tone, 3 its octave, 4 octave of the second
  double bellRatio = 2.0;                    // FM ratio of the arpeggio voice
  bool halfTimeDrums = false;
};

// The loops the game plays, in resource order (bgm/bj0, bgm/bj1, ...).
const std::vector<Song>& Songs();

// Renders a song into a loop track.
Track RenderSong(const Song& song);

}  // namespace sounds
