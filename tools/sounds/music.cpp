#include "tools/sounds/music.h"

#include <algorithm>

namespace sounds {
namespace {

// Moves a note into [low, low + 12) by octaves.
int IntoOctave(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}

}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      // Bright and bouncy: I - V - vi - IV.
      {"bj0", 120.0, 60, {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}}, {0, 1, 2, 3, 2, 1, 2, 4}, 2.0, false},
      // Mellow: I - vi - IV - V.
      {"bj1", 108.0, 55, {{{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}}}, {0, 2, 1, 3, 1, 2, 0, 2}, 1.0, false},
      // Driving: vi - IV - I - V.
      {"bj2", 126.0, 53, {{{9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}}}, {0, 1, 2, 1, 3, 2, 4, 2}, 2.0, false},
      // Relaxed bells: I - IV - vi - V, half-time drums.
      {"bj3", 96.0, 62, {{{0, 4, 7}, {5, 9, 12}, {9, 12, 16}, {7, 11, 14}}}, {3, 2, 1, 0, 1, 2, 3, 4}, 3.5, true},
  };
  return songs;
}

Track RenderSong(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double bar = 4.0 * beat;
  const int bars = 8;
  Track track(bars * bar, true);

  const Envelope pad{0.35, 2.0 * bar, 6.0, 0.45};
  const Envelope bass{0.004, 0.02, 0.22, 0.04};
  const Envelope bell{0.003, 0.0, 0.22, 0.05};
  const std::vector<float> padPartials = {1.0f, 0.35f, 0.15f, 0.05f};
  const std::vector<float> bassPartials = {1.0f, 0.45f, 0.15f};

  for (int c = 0; c < 4; ++c) {
    const auto& chord = song.chords[c];
    const double chordStart = 2 * c * bar;

    // Pad: the three chord tones around the key, ringing a little into the next chord.
    for (int tone : chord) {
      int n = IntoOctave(song.key + tone, song.key - 6);
      track.Tone(chordStart, 2.0 * bar + 0.4, NoteHz(n), NoteHz(n), padPartials, pad, 0.06f, 0.004);
    }

    // Arpeggio tones an octave up, sorted low to high, plus two octave doublings.
    std::array<int, 5> arp{};
    for (int i = 0; i < 3; ++i) arp[i] = IntoOctave(song.key + chord[i], song.key + 7);
    std::sort(arp.begin(), arp.begin() + 3);
    arp[3] = arp[0] + 12;
    arp[4] = arp[1] + 12;

    const int root = IntoOctave(song.key + chord[0], song.key - 30);
    for (int b = 0; b < 2; ++b) {
      const double barStart = chordStart + b * bar;
      // Bass: root on each beat, the octave on the last off-beat.
      for (int q = 0; q < 4; ++q)
        track.Tone(barStart + q * beat, 0.8 * beat, NoteHz(root), NoteHz(root), bassPartials, bass, 0.32f);
      track.Tone(barStart + 3.5 * beat, 0.45 * beat, NoteHz(root + 12), NoteHz(root + 12), bassPartials, bass, 0.2f);

      // Arpeggio in eighths; the second bar of each chord is the pattern turned around.
      for (int e = 0; e < 8; ++e) {
        int index = song.arpeggio[b == 0 ? e : (e + 4) % 8];
        double hz = NoteHz(arp[std::clamp(index, 0, 4)]);
        float accent = (e % 2 == 0) ? 1.0f : 0.75f;
        track.Fm(barStart + e * 0.5 * beat, 1.4 * beat, hz, song.bellRatio, 2.2, 0.2, bell, 0.16f * accent);
      }

      // Drums.
      for (int q = 0; q < 4; ++q) {
        const double t = barStart + q * beat;
        if (q == 0 || (q == 2 && !song.halfTimeDrums)) track.Kick(t, 0.55f);
        if (q == 1 || q == 3) {
          if (!song.halfTimeDrums || q == 3) {
            track.NoiseBurst(t, 0.16, 3200.0, Envelope{0.001, 0.0, 0.05, 0.02}, 0.22f, 7 + c * 8 + b * 2 + q);
            track.Tone(t, 0.09, 200.0, 160.0, {1.0f}, Envelope{0.001, 0.0, 0.03, 0.02}, 0.12f);
          }
        }
        track.NoiseBurst(t + 0.5 * beat, 0.05, 5000.0, Envelope{0.001, 0.0, 0.012, 0.01}, 0.1f, 101 + c * 8 + b * 4 + q,
                         true);
      }
    }
  }
  track.Finish(0.7f);
  return track;
}

}  // namespace sounds
