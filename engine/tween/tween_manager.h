// The manager that builds, pools and advances every tween; the main loop calls Update once per frame.
// Cost per frame grows with the live tweens only, and nothing allocates once the pool has warmed up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

namespace tween_internal {
struct Slot;
struct Extra;

// The child an outermost sequence is playing, while its frames stay inside that child's step (the slot flag
// kArmed says it is valid): kept beside the sequence in the update list, which the frame walks in order, so that
// such a frame renders the child without reading the sequence's steps or either record's cold data.
struct Cursor {
  // The step's start and end on the sequence's timeline (the end as the layout adds it up, and no later than
  // the sequence's end), so that a frame inside them reaches no callback step.
  double start = 0.0;
  double end = 0.0;
  Slot* child = nullptr;  // slots never move, and a sequence's children live as long as it does
  // The sequence's object link (kNone when unset) and the child's own.
  std::uint32_t linkIndex = 0;
  std::uint32_t linkGeneration = 0;
  std::uint32_t childLinkIndex = 0;
  std::uint32_t childLinkGeneration = 0;
  bool mirrored = false;  // a yoyo's backward cycle
};

// A plain-function property of one object that only needs setting, whatever its type (Playing keeps one).
template <class T>
struct HeldAccess {
  void* object;
  void (*set)(void*, T);
};

// Everything an armed sequence's frame reads and writes while its child is a plain-function property with nothing
// to call back and no getter to read, in its first cycle and with an ease that needs no parameter of its own (the
// sequence is then "held"): kept in the update walk's order instead of on the records, so that such a frame reads
// neither record nor the cursor and writes one entry. The records are brought up to date (TweenManager::Sync)
// before anything else reads or changes them. The sequence's time in its cycle and the child's position are not
// kept: both follow from `position` as the step works them out. Nor are the links: while no object ends, they
// stay alive (detail::handleDeaths), and the cursor beside the entry has them for the frames after one did.
struct alignas(32) Playing {
  // The sequence's time since built, the start of its current cycle after its delay, the cursor's step and the
  // child's value so far (a blendable child's change applied).
  double position;
  double cycleOffset;
  double start;
  double end;
  glm::vec3 from;
  float delay;
  float timeScale;
  float duration;
  float childDelay;
  float childDuration;
  // The child.
  union {
    HeldAccess<float> f1;
    HeldAccess<glm::vec2> f2;
    HeldAccess<glm::vec3> f3;
  } access;
  glm::vec3 to;
  Ease ease;
  std::uint8_t valueKind;  // 1..3: float, vec2, vec3
  std::uint8_t bits;       // kHeldUnscaled, kHeldBlendable, kHeldMirrored
};
inline constexpr std::uint8_t kHeldUnscaled = 1, kHeldBlendable = 2, kHeldMirrored = 4;
static_assert(sizeof(Playing) == 96);
}  // namespace tween_internal

// Settings of a position shake.
struct ShakeOptions {
  glm::vec3 strength{1.0f};  // largest offset per axis; with z = 0 the shake stays in the x-y plane
  int vibrato = 10;          // vibrations per second
  float randomness = 90.0f;  // degrees each new direction may stray from the reverse of the last
  bool fadeOut = true;       // offsets shrink to nothing by the end
  std::function<float()> random{};  // numbers in [0, 1); empty: the manager's seeded generator
};

// Settings of a path tween.
struct PathOptions {
  int resolution = 10;  // samples per segment for the constant-speed table
  std::function<void(glm::vec3)> look{};  // receives the unit direction of travel each step when set
};

// Builds and drives tweens and sequences; Default() is the game's instance.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Default();

  /* BUILDING (each tween plays from the next Update, from the value read when it starts) */
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
  Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
  // Also colours, as (r, g, b, a).
  Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
  // Along the shorter arc; relative means end = start * end.
  Tween To(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat end, float duration);
  // The same for a property read and written by plain functions of `object`, which must outlive the tween
  // (link the tween, or its sequence, to its owner). Only the three pointers are kept and each step makes one
  // direct call: the cheapest kind of tween, for the many that drive one field of one object. Without a
  // getter (a null `get`) the setter receives each step's change instead, and the tween stays blendable
  // whatever is set later: for properties that only take changes, such as a turn added to a rotation.
  template <class T>
  using Getter = T (*)(const void* object);
  template <class T>
  using Setter = void (*)(void* object, T value);
  Tween To(void* object, Getter<float> get, Setter<float> set, float end, float duration);
  Tween To(void* object, Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration);
  Tween To(void* object, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration);
  Tween To(void* object, Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration);
  Tween To(void* object, Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end, float duration);
  // A number from `from` to `to` handed to `onValue` each step.
  Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  // Shakes a position around the value it has when the shake starts, and ends back on it.
  Tween Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
              ShakeOptions options = {});
  // Moves at constant speed along a Catmull-Rom spline from the start value through `points`.
  Tween Path(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, std::span<const glm::vec3> points,
             float duration, PathOptions options = {});
  // An empty sequence; steps are appended through the handle.
  Sequence NewSequence();

  /* BY TARGET OR ID (outermost tweens and sequences) */
  // Kills (or completes) every tween with this target; returns how many.
  int KillByTarget(const void* target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  // The newest playing tween or sequence with this id, or an empty handle.
  Tween FindPlaying(std::string_view id) const;

  /* FRAME */
  // Advances every playing tween; tweens built during the update start on the next one.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Drops every tween without callbacks and restores the defaults (for tests; not from a callback).
  void ResetAll();

  /* SETTINGS */
  // The ease new tweens get; OutQuad unless changed.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }
  // Seeds the generator shakes use when they have no random source of their own.
  void SetRandomSeed(std::uint32_t seed);

  /* STATS */
  // Outermost tweens and sequences that are active.
  std::size_t ActiveCount() const;
  // Bytes held by the pools.
  std::size_t PoolBytes() const;

 private:
  friend class Tween;
  friend class Sequence;
  using Slot = tween_internal::Slot;
  using Extra = tween_internal::Extra;

  // A reference from the update lists to a slot.
  struct Ref {
    std::uint32_t index;
    std::uint32_t generation;
    Slot* slot;  // SlotAt(index): slots never move
  };

  /* POOLS */
  Slot& SlotAt(std::uint32_t index) const;
  Extra& ExtraAt(std::uint32_t index) const;
  Extra& ExtraOf(Slot& slot);
  Slot& NewSlot();
  void Release(std::uint32_t index);
  Slot* Resolve(std::uint32_t index, std::uint32_t generation) const;
  // A handle's slot, its outermost sequence's playing state first written back to the records (every read or
  // change through a handle goes through here).
  Slot* Resolve(const Tween& tween);
  Slot& Root(Slot& slot) const;
  template <class T>
  Tween MakeProperty(std::function<T()> get, std::function<void(T)> set, glm::vec4 end, float duration);
  template <class T>
  Tween MakePlain(void* object, Getter<T> get, Setter<T> set, glm::vec4 end, float duration);
  Tween Handle(const Slot& slot);

  /* PLAYBACK */
  void Prefetch(std::size_t r, std::size_t count) const;
  // The common step of a started property tween without callbacks or curve that stays inside its current
  // cycle (c: seconds since its delay ended); false when the full step must run instead.
  bool StepWithinCycle(Slot& slot, double c);
  // The same for an outermost sequence: its steps are walked at once; false when the full step must run.
  bool StepSequenceWithinCycle(Slot& slot, double position);
  // An armed sequence's frame that stays inside its cursor's step; false (nothing done) when it leaves it.
  bool StepCursor(Slot& slot, const tween_internal::Cursor& cursor, double position);
  // Arms the cursor of an outermost sequence that has just played a frame, when one child is in progress.
  void ArmCursor(Slot& slot, tween_internal::Cursor& cursor);
  // Moves the playing state of the armed sequence at live_[r] into playing_[r] when its child allows (held_[r]).
  void Hold(std::size_t r);
  // A frame of the held sequence at live_[r]; false (nothing done) when it leaves what Hold took in. With
  // `checkLinks`, objects have ended since its links were last seen alive: they are looked at first.
  bool StepHeld(std::size_t r, double dt, double udt, bool checkLinks);
  // Writes playing_[r] back to the records and lets go of it.
  void Flush(std::size_t r);
  // The end of a held step whose setter had the records written back (Flush): the step's values go there too.
  void FinishSyncedStep(std::size_t r);
  // Brings the records of the slot's outermost sequence up to date when it is held: before any read or change.
  void Sync(Slot& slot);
  void Advance(Slot& slot, double position);
  void CompleteNow(Slot& slot);
  void MarkDead(Slot& slot, bool fireKill);
  // Keeps targetLive_ in step when a live slot's target changes or the slot stops being live.
  void Retarget(Slot& slot, const void* target);
  void Untarget(const void* target);
  void MarkLayoutDirty(Slot& slot);
  void Render(Slot& slot, double position, bool silent);
  void RenderTween(Slot& slot, double position, bool silent);
  void RenderSequence(Slot& slot, double position, bool silent);
  bool RenderCycle(Slot& slot, double local, bool silent);
  bool RenderRange(Slot& slot, double from, double to, bool fresh, bool silent);
  // A frame's range from the child in progress into the one next to it: those two rendered alone; false when the
  // range is another.
  bool RenderHandOver(Slot& slot, double from, double to);
  void RenderChild(Slot& parent, std::uint32_t child, double time, bool silent);
  void StartTween(Slot& slot);
  void Apply(Slot& slot, std::int64_t cycle, float eased, float fraction);
  void ApplyShake(Slot& slot, float fraction);
  void ApplyPath(Slot& slot, float eased);
  void ResetForIncrement(Slot& slot);
  void Layout(Slot& slot);
  double Span(Slot& slot);
  int EffectiveLoops(const Slot& slot) const;
  bool LinkAlive(Slot& slot);
  // Runs one of the slot's callbacks so that the callback may replace or kill its own tween.
  void Invoke(Slot& slot, std::function<void()> Extra::*callback);
  float Random(Slot& slot);
  float EaseAt(Slot& slot, float t);

  std::vector<std::unique_ptr<Slot[]>> slotChunks_;
  std::vector<std::unique_ptr<Extra[]>> extraChunks_;
  std::uint32_t slotCount_ = 0;
  std::uint32_t extraCount_ = 0;
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t freeExtra_ = 0xffffffffu;
  std::vector<Ref> live_;     // outermost tweens in build order
  std::vector<tween_internal::Cursor> cursors_;  // beside live_, entry for entry: each sequence's cursor
  std::vector<std::uint8_t> held_;                // beside live_: 1 where playing_ holds the sequence
  std::vector<tween_internal::Playing> playing_;  // beside live_ (at least as long): read only when held
  std::size_t stepping_ = static_cast<std::size_t>(-1);  // the held entry whose child's setter runs
  double steppingFrom_ = 0.0;  // that child's time before the step
  // detail::handleDeaths when the last update began: every held entry's links were alive then, or later.
  std::uint32_t deathsSeen_ = 0;
  std::vector<Ref> pending_;  // built since the last Update began
  std::vector<std::uint32_t> graveyard_;  // killed outermost slots waiting for release
  std::uint32_t nextSerial_ = 1;
  // Live slots per target, so that KillByTarget on a target with none (a node ending) needs no scan.
  std::unordered_map<const void*, std::uint32_t> targetLive_;
  std::size_t idleTargets_ = 0;  // entries at 0
  static constexpr std::size_t kMaxIdleTargets = 4096;
  std::uint32_t randomState_ = 0;
  Ease defaultEase_ = Ease::OutQuad;
  bool inUpdate_ = false;
  int depth_ = 0;  // nesting of playback and kill callbacks
};

}  // namespace engine
