// The gallery: named pictures of the game in a given state. Each entry names a scene and a script that
// brings it into that state the way a player would (taps on the objects a player taps, time passing), and
// the gallery program takes the picture when the script ends. Entries register themselves from their own
// source files (tools/gallery/entries_<group>.cpp):
//
//   GALLERY_ENTRY("menu", "Application", [](gallery::Script& s) {
//     s.Tap("Canvas/Screens/Menu/Start").Wait(0.5f);
//   });
//
// The script is built before the game starts (its length fixes the picture's frame); its steps run later,
// each at its frame, against the live scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace gallery {

class Script {
 public:
  // Runs `step` at this point of the script (the scene is live then).
  Script& Do(std::function<void()> step);
  // Lets the game run for `seconds` of game time (frames of 1/60 s).
  Script& Wait(float seconds);
  Script& WaitFrames(int frames);
  // A player's tap at the centre of the object at `path` (see Find) as the screen shows it; an object that
  // is missing, inactive, off the screen or covered there by another fails the entry.
  Script& Tap(const std::string& path);
  // A tap at a screen point in pixels (origin bottom-left).
  Script& TapAt(engine::Vector2 screen);

  // Frames the script lasts.
  int frames() const { return frame_; }

  struct Step {
    int frame;
    std::function<void()> run;
  };
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  int frame_ = 0;
};

struct Entry {
  std::string name;   // the picture's file name, without ".png"
  std::string scene;  // loaded before the script starts
  std::function<void(Script&)> setup;
};

// Every entry starts from these: a fixed random seed and a wall clock frozen at this local time (with an
// empty data directory).
inline constexpr uint64_t kSeed = 1;
inline constexpr const char* kClock = "2026-12-30T10:00:00";

// Every registered entry, sorted by name.
const std::vector<Entry>& Entries();
const Entry* FindEntry(const std::string& name);
bool Register(Entry entry);

// Where the gallery's own scenes live (added to the resource roots by the program and the tests).
std::string AssetsDir();

// Marks the running entry as failed (the program exits non-zero, the test fails).
void Fail(const std::string& why);
const std::vector<std::string>& Failures();
void ClearFailures();
// The object at `path` ("Canvas/Popup/Claim"), inactive ones included, or null after failing the entry.
engine::GameObject* Find(const std::string& path);

// What a player would see wrong in the texts on screen now: a missing glyph, a line dropped because the
// rectangle is too short, a word cut in the middle. One line per text ("path \"text\": truncated").
std::vector<std::string> TextProblems();

// Steps an entry's script against the running app: call Before() ahead of every frame.
class Runner {
 public:
  explicit Runner(const Entry& entry);
  // Frames from the first frame to the end of the script, with time for the layout to settle.
  int frames() const { return script_.frames(); }
  void Before();
  bool done() const { return next_ >= script_.steps().size() && elapsed_ > script_.frames(); }

 private:
  Script script_;
  size_t next_ = 0;
  int elapsed_ = 0;
};

}  // namespace gallery

#define GALLERY_CONCAT_(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT_(a, b)
// Registers an entry at start-up: GALLERY_ENTRY(name, scene, setup) with setup a void(gallery::Script&).
#define GALLERY_ENTRY(name, scene, ...)                                                  \
  static const bool GALLERY_CONCAT(gallery_entry_registered_, __LINE__) [[maybe_unused]] = \
      ::gallery::Register(::gallery::Entry{name, scene, __VA_ARGS__})
