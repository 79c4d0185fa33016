// Tweens: timed changes of one property through a getter and a setter, and sequences of them.
// Tweens are built by a TweenManager (engine/tween/tween_manager.h), play on their own from the next
// Update, and are reached through small generation-checked handles that read inactive once finished.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"

namespace engine {

class Object;
class TweenManager;

// How a looping tween starts its next cycle.
enum class LoopType : std::uint8_t {
  Restart,      // back to the start value
  Yoyo,         // plays backwards, then forwards again
  Incremental,  // continues from its end value by the same change
};

// Handle to a tween or sequence. Every operation on a handle whose tween is finished or killed (or on
// an empty handle) is a no-op; readers then return defaults. Tweens appended to a sequence are played
// by it: their options still apply, but Play, Pause, Kill and Complete act on the sequence only.
class Tween {
 public:
  Tween() = default;

  /* STATE */
  // True until the tween completes or is killed.
  bool IsActive() const;
  // Active and not paused (a nested tween reports its outermost sequence).
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  /* CONTROL */
  Tween& Play();
  Tween& Pause();
  // Removes the tween; with `complete` it first jumps to its end, running its callbacks on the way.
  void Kill(bool complete = false);
  // Jumps to the end (of the current cycle when looping for ever) and finishes.
  void Complete();

  /* OPTIONS */
  // Ease with its default parameter (Back's overshoot, Elastic's amplitude 1 and period 0). Sequences
  // play their timeline linearly and ignore eases.
  Tween& SetEase(Ease ease);
  // Ease with Back's overshoot or Elastic's amplitude, and Elastic's period in seconds.
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  // Ease along a keyframed curve over normalised time.
  Tween& SetEase(std::shared_ptr<const EaseCurve> curve);
  // Plays `count` cycles (-1 for ever; 0 counts as 1).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetId(std::string_view id);
  // The object killed-by-target calls match.
  Tween& SetTarget(const void* target);
  // Multiplies the time the tween advances by each frame.
  Tween& SetTimeScale(float scale);
  // Seconds before the tween starts (and reads its start value).
  Tween& SetDelay(float seconds);
  // The target value is added to the start value.
  Tween& SetRelative(bool relative = true);
  // Relative, and applied as per-frame deltas so that overlapping blendable tweens on one property add up.
  Tween& SetBlendable(bool blendable = true);
  // Advances with the unscaled frame time.
  Tween& SetUnscaledTime(bool unscaled = true);
  // Checked before each step: when it returns false the tween is killed silently (no callbacks).
  Tween& SetLink(std::function<bool()> alive);
  // The same check for the common case, that an engine object (a node, a component) still exists: kept as its
  // handle, so it costs no call.
  Tween& SetLink(const Object& alive);

  /* CALLBACKS */
  Tween& OnComplete(std::function<void()> callback);
  // At the end of each cycle, the last included.
  Tween& OnStepComplete(std::function<void()> callback);
  // After each step that wrote the property.
  Tween& OnUpdate(std::function<void()> callback);
  // When the tween is removed: killed, or finished after completing.
  Tween& OnKill(std::function<void()> callback);

  /* READERS */
  std::string_view Id() const;
  const void* Target() const;
  float TimeScale() const;
  int Loops() const;
  // Seconds of one cycle (for a sequence, of its steps so far).
  float Duration() const;

  bool operator==(const Tween& other) const = default;

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// Handle to a sequence: steps placed on a timeline and played in order. Steps may be added while it
// plays; a tween can join only one sequence and only before it has started.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /* STEPS */
  // Places the tween (or sequence) at the current end.
  Sequence& Append(Tween tween);
  // Places the tween at the start of the previous step, so they play together.
  Sequence& Join(Tween tween);
  // Places the tween at `time` seconds from the sequence's start.
  Sequence& Insert(float time, Tween tween);
  // An empty wait of `seconds` at the current end.
  Sequence& AppendInterval(float seconds);
  // A call at the current end.
  Sequence& AppendCallback(std::function<void()> callback);
  // A call at `time` seconds.
  Sequence& InsertCallback(float time, std::function<void()> callback);

  /* OPTIONS (as Tween's, chainable on a sequence) */
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { Tween::SetLoops(count, type); return *this; }
  Sequence& SetId(std::string_view id) { Tween::SetId(id); return *this; }
  Sequence& SetTarget(const void* target) { Tween::SetTarget(target); return *this; }
  Sequence& SetTimeScale(float scale) { Tween::SetTimeScale(scale); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetUnscaledTime(bool unscaled = true) { Tween::SetUnscaledTime(unscaled); return *this; }
  Sequence& SetLink(std::function<bool()> alive) { Tween::SetLink(std::move(alive)); return *this; }
  Sequence& SetLink(const Object& alive) { Tween::SetLink(alive); return *this; }
  Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
  Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
  Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
  Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }
  Sequence& Play() { Tween::Play(); return *this; }
  Sequence& Pause() { Tween::Pause(); return *this; }

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : Tween(manager, index, generation) {}
  Sequence& AddChild(std::uint8_t place, float time, Tween tween);
  Sequence& AddStep(std::uint8_t type, float time, bool insert, std::function<void()> callback);
};

}  // namespace engine
