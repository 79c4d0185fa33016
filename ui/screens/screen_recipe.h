// The run screens' animations as one recipe type: every element entry and exit (slide, pop, fade, move), the
// dim, the flash transition and the fade to the board scene are a ScreenRecipe whose values come from the
// screen's prefab file. ScreenValues holds what is common to a whole screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_binder.h"
#include "engine/core/types.h"
#include "engine/tween/ease.h"
#include "framework/node.h"

namespace Quarno::Application::Screens {

// One animation of one node, with its values.
struct ScreenRecipe {
  enum class Kind {
    NONE,       // nothing
    SLIDE_IN,   // create, place, MoveBy `move` (and fade in from alpha 0)
    POP_IN,     // create, scale 0, scale to 1 (and fade in from alpha 0)
    FADE_IN,    // create, alpha 0, fade to `fadeTo`
    SLIDE_OUT,  // interactions off, stop tweens, MoveBy `move` and/or fade to 0
    MOVE_TO,    // move to `move`
    MOVE_BY,    // MoveBy `move`, no fade
    FADE_TO,    // fade to `fadeTo` from where it is
    SCALE_TO,   // scale to `scaleTo` from where it is
  };
  // None leaves the tween library's default ease.
  enum class EaseKind { NONE, OUT_ELASTIC, IN_ELASTIC, IN_SINE, IN_OUT_SINE, OUT_BACK, LINEAR };

  Kind kind = Kind::NONE;
  bool place = false;             // put the node at `from` first
  engine::Vector2 from{0, 0};
  float alpha = -1;               // start alpha; below 0 keeps it
  float delay = 0;
  float time = 0.6f;
  engine::Vector2 move{0, 0};     // the move (SLIDE_*, MOVE_BY) or the target (MOVE_TO)
  bool fade = true;               // SLIDE_IN from alpha 0 and SLIDE_OUT also fade
  float fadeTo = 1;               // FADE_IN and FADE_TO
  float scaleTo = 1;              // SCALE_TO
  EaseKind ease = EaseKind::NONE;
  int interactive = -1;           // a button's interactions at the start: 1 on, 0 off, -1 as they are
  bool create = false;            // MOVE_TO, MOVE_BY, FADE_TO: create the node first (the entries always do)

  bool empty() const { return kind == Kind::NONE; }
  // Plays the recipe on `node` (nothing for a null node). `end` runs when the main chain ends: the move, else
  // the fade; it runs at once for NONE. With `alsoWhenStopped` it also runs, once, when the chain is stopped
  // first (the node hidden or its tweens stopped), for steps that must not be lost.
  void Play(Node* node, std::function<void()> end = nullptr, bool alsoWhenStopped = false) const;
  // Length from the call to the main chain's end.
  float Length() const { return kind == Kind::NONE ? 0.0f : delay + time; }
  void Bind(engine::FieldBinder& b);

  // Sets the ease on a tween the way recipes do (elastic: amplitude 0, period 0.6).
  static void ApplyEase(engine::Tween& tween, EaseKind ease);
};

// A step list played in an endless loop (pulses, bounces, spins); each step is (value, seconds).
struct LoopRecipe {
  enum class Kind { NONE, SCALE, MOVE_Y, ROTATE_Y, ROTATE_Z };
  Kind kind = Kind::NONE;
  float delayBefore = 0;  // inside the loop, before the steps
  std::vector<engine::Vector2> steps;
  float delayAfter = 0;   // inside the loop, after the steps
  bool incremental = false;  // each cycle continues from the last one's end (spins)
  // Starts the loop on `node` as one sequence of its own.
  void Play(Node* node) const;
  void Bind(engine::FieldBinder& b);
};

// The values common to one run screen.
struct ScreenValues {
  std::string screenEvent;  // analytics screen name reported with "1" when shown; empty: none
  ScreenRecipe dim;         // on the run's dim layer when the screen shows (FADE_TO); NONE: the dim is untouched
  float hideDelay = 0;      // seconds between the hide recipe and OnHideFinished
  ScreenRecipe flashIn;     // flash transition: the cover fades in, the step runs, then flashOut
  ScreenRecipe flashOut;
  ScreenRecipe sceneFade;   // fade of the dim layer before the board scene takes over
  void Bind(engine::FieldBinder& b);
};

}  // namespace Quarno::Application::Screens
