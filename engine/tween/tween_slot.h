// Pooled storage behind tween handles; only engine/tween/*.cpp use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween.h"

namespace engine::tween_internal {

inline constexpr std::uint32_t kNone = 0xffffffffu;

// What a tween slot plays.
enum class SlotKind : std::uint8_t { Property, Value, Shake, Path, Sequence };

// What type of property a slot drives.
enum class ValueKind : std::uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };

// Setter and getter of one property type (the setter first: it is what every step calls).
template <class T>
struct Access {
  std::function<void(T)> set;
  std::function<T()> get;
};

// The same as plain functions of one object (slot flag kPlain): nothing to copy or destroy, one direct call.
template <class T>
struct PlainAccess {
  void* object;
  void (*set)(void*, T);
  T (*get)(const void*);
};

template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  else if constexpr (std::is_same_v<T, glm::vec2>) return ValueKind::Vec2;
  else if constexpr (std::is_same_v<T, glm::vec3>) return ValueKind::Vec3;
  else if constexpr (std::is_same_v<T, glm::vec4>) return ValueKind::Vec4;
  else return ValueKind::Quat;
}

// Slot state bits.
enum SlotFlag : std::uint32_t {
  kAlive = 1u << 0,
  kPaused = 1u << 1,
  kStarted = 1u << 2,
  kComplete = 1u << 3,
  kRelative = 1u << 4,
  kBlendable = 1u << 5,
  kUnscaled = 1u << 6,
  kNested = 1u << 7,
  kRendering = 1u << 8,
  kCompleteRequested = 1u << 9,
  kLayoutDirty = 1u << 10,
  kFresh = 1u << 11,  // a sequence cycle that has not rendered yet: steps at its very start still fire
  kHasCurve = 1u << 12,
  kHasLink = 1u << 13,
  kHasUpdate = 1u << 14,
  kHasStepComplete = 1u << 15,
  kHasComplete = 1u << 16,
  kHasKill = 1u << 17,
  kInUse = 1u << 18,
  kPlain = 1u << 19,     // `access` holds a PlainAccess<T>
  kLinkCall = 1u << 20,  // Extra::link is set
  kSequential = 1u << 21,  // a sequence whose steps are all appended, so none overlaps another
  kArmed = 1u << 22,       // an outermost sequence's Cursor is valid
  kChangeOnly = 1u << 23,  // a plain property without a getter: its setter receives each step's change
};

// How a sequence step is placed on its timeline.
enum class StepPlace : std::uint8_t { Append, Join, Insert };
// What a sequence step is.
enum class StepType : std::uint8_t { Child, Interval, Callback };

// Where a child step was last rendered, so that a child already at its start or end is not touched again.
enum class StepSeen : std::uint8_t { Unknown, Before, After };

// One step of a sequence: what the frame walk reads, 32 bytes. A callback step's function is kept apart
// (Extra::callbacks), so that the steps of a sequence share few cache lines.
struct Step {
  double start = 0.0;           // laid out
  double length = 0.0;          // laid out: the child's span
  std::uint32_t child = kNone;  // Child: the tween's slot; Callback: its index in Extra::callbacks
  float time = 0.0f;            // Insert: where; Interval: how long
  StepType type = StepType::Interval;
  StepPlace place = StepPlace::Append;
  StepSeen seen = StepSeen::Unknown;  // reset to Unknown when the child may have moved
};
static_assert(sizeof(Step) == 32);

// Cold data of a slot, allocated only for tweens that use it; vectors keep their capacity in the pool.
// What the frame walk reads (a sequence's steps, the object the tween lives with) comes first, on one line.
struct alignas(64) Extra {
  // First line: what the frame walk reads.
  std::vector<Step> steps;
  std::vector<std::uint32_t> order;  // steps sorted by start time; empty when that is the order they were added
  // The engine object the tween lives with (SetLink(object)): its handle, kNone when unset.
  std::uint32_t linkIndex = kNone;
  std::uint32_t linkGeneration = 0;
  // A sequence whose steps all follow one another (kSequential), with one child in progress: that step and
  // its slot, so that a frame that stays inside it renders it alone. kNone when unknown.
  std::uint32_t current = kNone;
  std::uint32_t currentChild = kNone;
  std::function<bool()> link;
  std::uint32_t heldAt = kNone;  // a held sequence's entry in the update list (TweenManager::Sync)
  std::function<void()> onComplete, onStepComplete, onUpdate, onKill;
  std::function<float()> random;
  std::function<void(glm::vec3)> look;
  std::shared_ptr<const EaseCurve> curve;
  std::string id;
  std::vector<std::function<void()>> callbacks;  // of the callback steps
  std::vector<glm::vec3> points;     // shake offsets or path points
  std::vector<float> lengths;        // path: cumulative length at each sample
  // Shake settings.
  glm::vec3 strength{0.0f};
  int vibrato = 0;
  float randomness = 0.0f;
  bool fadeOut = false;
  // Path sampling per segment.
  int resolution = 0;
  std::uint32_t nextFree = kNone;
};

// One tween or sequence. The first cache line holds what every step reads, the second the values and
// the setter (all of it for a plain-function property); the rest is read only when a tween starts, ends or
// is looked up.
struct alignas(64) Slot {
  Slot() = default;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot();

  std::uint32_t generation = 1;
  std::uint32_t flags = 0;
  SlotKind kind = SlotKind::Property;
  ValueKind valueKind = ValueKind::None;  // which Access<T> (or PlainAccess<T>) lives in `access`
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  std::int32_t loops = 1;
  float duration = 0.0f;
  float invDuration = 0.0f;
  float delay = 0.0f;
  float timeScale = 1.0f;
  float easeParam = 0.0f;
  std::uint32_t extra = kNone;
  double position = 0.0;  // seconds since built, delay included; -1 before a nested step is reached
  union {
    double cycleStart = 0.0;  // tween: where the current cycle began, after the delay
    double local;             // sequence: the time within the current cycle
  };
  std::int64_t cycle = 0;  // the current cycle

  // Before the start: `to` is the target as given (absolute or relative), `from` a value tween's first
  // number. Once started: from and to are the start and end values, or for a blendable tween the change
  // applied so far and the whole change.
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  alignas(8) unsigned char access[sizeof(Access<glm::vec4>)];

  float easePeriod = 0.0f;
  std::uint32_t index = 0;
  std::uint32_t parent = kNone;
  std::uint32_t serial = 0;
  std::int64_t completedCycles = 0;
  const void* target = nullptr;
};
static_assert(offsetof(Slot, from) == 64 && sizeof(PlainAccess<glm::vec4>) <= 32);

// The slot's property of type T, whichever way it is reached.
template <class T>
struct AccessView {
  using Type = T;
  Slot& s;

  bool Plain() const { return s.flags & kPlain; }
  Access<T>& Closures() const { return *std::launder(reinterpret_cast<Access<T>*>(s.access)); }
  PlainAccess<T>& Functions() const { return *std::launder(reinterpret_cast<PlainAccess<T>*>(s.access)); }
  bool HasGet() const { return Plain() ? Functions().get != nullptr : static_cast<bool>(Closures().get); }
  bool HasSet() const { return Plain() ? Functions().set != nullptr : static_cast<bool>(Closures().set); }
  T Get() const {
    if (Plain()) return Functions().get(Functions().object);
    return Closures().get();
  }
  void Set(const T& v) const {
    if (Plain()) Functions().set(Functions().object, v);
    else Closures().set(v);
  }
};

// Calls `f` with the slot's AccessView<T>; nothing for a slot without a property.
template <class F>
void VisitAccess(Slot& s, F&& f) {
  switch (s.valueKind) {
    case ValueKind::None: return;
    case ValueKind::Float: return f(AccessView<float>{s});
    case ValueKind::Vec2: return f(AccessView<glm::vec2>{s});
    case ValueKind::Vec3: return f(AccessView<glm::vec3>{s});
    case ValueKind::Vec4: return f(AccessView<glm::vec4>{s});
    case ValueKind::Quat: return f(AccessView<glm::quat>{s});
  }
}

inline void ResetAccess(Slot& s) {
  if (!(s.flags & kPlain)) VisitAccess(s, [](auto a) { std::destroy_at(&a.Closures()); });
  s.flags &= ~kPlain;
  s.valueKind = ValueKind::None;
}

template <class T>
void SetAccess(Slot& s, std::function<T()> get, std::function<void(T)> set) {
  static_assert(sizeof(Access<T>) <= sizeof(s.access) && alignof(Access<T>) <= 8);
  ResetAccess(s);
  ::new (static_cast<void*>(s.access)) Access<T>{std::move(set), std::move(get)};
  s.valueKind = KindOf<T>();
}

template <class T>
void SetPlainAccess(Slot& s, void* object, T (*get)(const void*), void (*set)(void*, T)) {
  ResetAccess(s);
  ::new (static_cast<void*>(s.access)) PlainAccess<T>{object, set, get};
  s.valueKind = KindOf<T>();
  s.flags |= kPlain;
}

inline Slot::~Slot() { ResetAccess(*this); }

}  // namespace engine::tween_internal
