#include "engine/tween/tween_manager.h"

#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <glm/geometric.hpp>

#include "engine/tween/tween_slot.h"

namespace engine {

using namespace tween_internal;

namespace {

constexpr std::uint32_t kChunkBits = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kDefaultSeed = 0x2545f491u;
constexpr std::size_t kPrefetchAhead = 16;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <class T>
glm::vec4 ToVec4(const T& v) {
  if constexpr (std::is_same_v<T, float>) return {v, 0.0f, 0.0f, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec2>) return {v.x, v.y, 0.0f, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec3>) return {v.x, v.y, v.z, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec4>) return v;
  else return {v.x, v.y, v.z, v.w};
}

template <class T>
T FromVec4(const glm::vec4& v) {
  if constexpr (std::is_same_v<T, float>) return v.x;
  else if constexpr (std::is_same_v<T, glm::vec2>) return {v.x, v.y};
  else if constexpr (std::is_same_v<T, glm::vec3>) return {v.x, v.y, v.z};
  else if constexpr (std::is_same_v<T, glm::vec4>) return v;
  else return glm::quat(v.w, v.x, v.y, v.z);
}

float Sanitize(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// The slot's property as a vec4 (quaternions as x, y, z, w); zero without a getter.
glm::vec4 Read(Slot& s) {
  glm::vec4 v(0.0f);
  VisitAccess(s, [&](auto a) {
    if (a.HasGet()) v = ToVec4(a.Get());
  });
  return v;
}

void Write(Slot& s, const glm::vec4& v) {
  VisitAccess(s, [&](auto a) {
    using T = typename decltype(a)::Type;
    if (a.HasSet()) a.Set(FromVec4<T>(v));
  });
}

// Writes the value `k + eased` cycles of the way from the slot's start to its end value (k: the incremental
// cycle); a blendable tween adds the change since its last step to the current value.
// (The getter is looked at only by a blendable tween: a closure's sits on the slot's third line.)
template <class T, class HasGet, class Get, class Set>
[[gnu::always_inline]] inline void SetPartWith(Slot& s, float k, float eased, HasGet hasGet, Get get, Set set) {
  if (s.flags & kBlendable) {
    const T next = FromVec4<T>(s.to) * (k + eased);
    const T current = hasGet() ? get() : T(0.0f);
    set(current + (next - FromVec4<T>(s.from)));
    s.from = ToVec4(next);
  } else {
    const T from = FromVec4<T>(s.from);
    set(from + (FromVec4<T>(s.to) - from) * (k + eased));
  }
}

template <class T>
[[gnu::always_inline]] inline void SetPart(Slot& s, float k, float eased) {
  const AccessView<T> a{s};
  if (s.flags & kPlain) {
    const PlainAccess<T>& f = a.Functions();
    if (!f.set) return;
    SetPartWith<T>(
        s, k, eased, [&] { return f.get != nullptr; }, [&] { return f.get(f.object); },
        [&](const T& v) { f.set(f.object, v); });
  } else {
    const Access<T>& f = a.Closures();
    if (!f.set) return;
    SetPartWith<T>(
        s, k, eased, [&] { return static_cast<bool>(f.get); }, [&] { return f.get(); }, [&](const T& v) { f.set(v); });
  }
}

// Uniform Catmull-Rom point and derivative between b and c.
glm::vec3 CatmullRom(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float u) {
  const float u2 = u * u;
  return 0.5f * ((2.0f * b) + (c - a) * u + (2.0f * a - 5.0f * b + 4.0f * c - d) * u2 +
                 (-a + 3.0f * b - 3.0f * c + d) * (u2 * u));
}

glm::vec3 CatmullRomSlope(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float u) {
  return 0.5f * ((c - a) + 2.0f * (2.0f * a - 5.0f * b + 4.0f * c - d) * u + 3.0f * (-a + 3.0f * b - 3.0f * c + d) * (u * u));
}

// Control point j of a path, the ends mirrored through their neighbours.
glm::vec3 Control(const std::vector<glm::vec3>& p, int j) {
  const int n = static_cast<int>(p.size());
  if (j < 0) return p[0] + (p[0] - p[1]);
  if (j >= n) return p[n - 1] + (p[n - 1] - p[n - 2]);
  return p[j];
}

void PathSample(const std::vector<glm::vec3>& p, int segment, float u, glm::vec3* point, glm::vec3* slope) {
  const glm::vec3 a = Control(p, segment - 1), b = p[segment], c = p[segment + 1], d = Control(p, segment + 2);
  if (point) *point = CatmullRom(a, b, c, d, u);
  if (slope) *slope = CatmullRomSlope(a, b, c, d, u);
}

}  // namespace

/* LIFETIME */

TweenManager::TweenManager() { SetRandomSeed(kDefaultSeed); }

TweenManager::~TweenManager() {
  inUpdate_ = false;
  ResetAll();
}

TweenManager& TweenManager::Default() {
  static TweenManager manager;
  return manager;
}

void TweenManager::SetRandomSeed(std::uint32_t seed) {
  // Spread the seed so that nearby seeds give unrelated sequences; the state must not be zero.
  std::uint32_t z = seed + 0x9e3779b9u;
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  z ^= z >> 16;
  randomState_ = z ? z : 1u;
}

/* POOLS */

Slot& TweenManager::SlotAt(std::uint32_t index) const {
  return slotChunks_[index >> kChunkBits][index & (kChunkSize - 1)];
}

Extra& TweenManager::ExtraAt(std::uint32_t index) const {
  return extraChunks_[index >> kChunkBits][index & (kChunkSize - 1)];
}

Extra& TweenManager::ExtraOf(Slot& slot) {
  if (slot.extra != kNone) return ExtraAt(slot.extra);
  std::uint32_t index;
  if (freeExtra_ != kNone) {
    index = freeExtra_;
    freeExtra_ = ExtraAt(index).nextFree;
  } else {
    if (extraCount_ % kChunkSize == 0) extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
    index = extraCount_++;
  }
  slot.extra = index;
  Extra& x = ExtraAt(index);
  x.nextFree = kNone;
  return x;
}

Slot& TweenManager::NewSlot() {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    if (slotCount_ % kChunkSize == 0) {
      slotChunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
      freeSlots_.reserve(slotCount_ + kChunkSize);
      graveyard_.reserve(slotCount_ + kChunkSize);
    }
    index = slotCount_++;
    SlotAt(index).index = index;
  }
  Slot& s = SlotAt(index);
  s.flags = kAlive | kInUse;
  s.serial = nextSerial_++;
  s.ease = defaultEase_;
  s.easeParam = DefaultEaseParameter(defaultEase_);
  return s;
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = SlotAt(index);
  if (!(s.flags & kInUse)) return;
  if (s.flags & kAlive) {
    ++s.generation;
    if (s.target) Untarget(s.target);
  }
  ResetAccess(s);
  s.flags = 0;
  if (s.extra != kNone) {
    const std::uint32_t e = s.extra;
    Extra& x = ExtraAt(e);
    for (std::size_t i = 0; i < x.steps.size(); ++i) {
      if (x.steps[i].type == StepType::Child) Release(x.steps[i].child);
    }
    x.onComplete = nullptr;
    x.onStepComplete = nullptr;
    x.onUpdate = nullptr;
    x.onKill = nullptr;
    x.link = nullptr;
    x.linkIndex = kNone;
    x.linkGeneration = 0;
    x.current = x.currentChild = kNone;
    x.heldAt = kNone;
    x.random = nullptr;
    x.look = nullptr;
    x.curve.reset();
    x.id.clear();
    x.steps.clear();
    x.order.clear();
    x.callbacks.clear();
    x.points.clear();
    x.lengths.clear();
    x.nextFree = freeExtra_;
    freeExtra_ = e;
  }
  s.kind = SlotKind::Property;
  s.ease = Ease::Linear;
  s.loopType = LoopType::Restart;
  s.loops = 1;
  s.duration = s.invDuration = s.delay = s.easeParam = s.easePeriod = 0.0f;
  s.timeScale = 1.0f;
  s.position = s.cycleStart = 0.0;
  s.cycle = s.completedCycles = 0;
  s.from = s.to = glm::vec4(0.0f);
  s.extra = s.parent = kNone;
  s.target = nullptr;
  freeSlots_.push_back(index);
}

Slot* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slotCount_) return nullptr;
  Slot& s = SlotAt(index);
  return s.generation == generation && (s.flags & kAlive) ? &s : nullptr;
}

Slot* TweenManager::Resolve(const Tween& tween) {
  Slot* s = tween.manager_ == this ? Resolve(tween.index_, tween.generation_) : nullptr;
  if (s) Sync(*s);
  return s;
}

Tween TweenManager::Handle(const Slot& slot) { return Tween(this, slot.index, slot.generation); }

Slot& TweenManager::Root(Slot& slot) const {
  Slot* s = &slot;
  while ((s->flags & kNested) && s->parent != kNone) s = &SlotAt(s->parent);
  return *s;
}

/* BUILDING */

template <class T>
Tween TweenManager::MakeProperty(std::function<T()> get, std::function<void(T)> set, glm::vec4 end, float duration) {
  Slot& s = NewSlot();
  s.kind = SlotKind::Property;
  SetAccess<T>(s, std::move(get), std::move(set));
  s.to = end;
  s.duration = Sanitize(duration);
  s.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
  pending_.push_back({s.index, s.generation, &s});
  return Handle(s);
}

template <class T>
Tween TweenManager::MakePlain(void* object, Getter<T> get, Setter<T> set, glm::vec4 end, float duration) {
  Slot& s = NewSlot();
  s.kind = SlotKind::Property;
  SetPlainAccess<T>(s, object, get, set);
  if (!get) s.flags |= kChangeOnly | kBlendable | kRelative;
  s.to = end;
  s.duration = Sanitize(duration);
  s.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
  pending_.push_back({s.index, s.generation, &s});
  return Handle(s);
}

Tween TweenManager::To(void* object, Getter<float> get, Setter<float> set, float end, float duration) {
  return MakePlain<float>(object, get, set, ToVec4(end), duration);
}
Tween TweenManager::To(void* object, Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration) {
  return MakePlain<glm::vec2>(object, get, set, ToVec4(end), duration);
}
Tween TweenManager::To(void* object, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration) {
  return MakePlain<glm::vec3>(object, get, set, ToVec4(end), duration);
}
Tween TweenManager::To(void* object, Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration) {
  return MakePlain<glm::vec4>(object, get, set, end, duration);
}
Tween TweenManager::To(void* object, Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end, float duration) {
  return MakePlain<glm::quat>(object, get, set, ToVec4(end), duration);
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeProperty<float>(std::move(get), std::move(set), ToVec4(end), duration);
}
Tween TweenManager::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                       float duration) {
  return MakeProperty<glm::vec2>(std::move(get), std::move(set), ToVec4(end), duration);
}
Tween TweenManager::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                       float duration) {
  return MakeProperty<glm::vec3>(std::move(get), std::move(set), ToVec4(end), duration);
}
Tween TweenManager::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                       float duration) {
  return MakeProperty<glm::vec4>(std::move(get), std::move(set), end, duration);
}
Tween TweenManager::To(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat end,
                       float duration) {
  return MakeProperty<glm::quat>(std::move(get), std::move(set), ToVec4(end), duration);
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  Tween t = MakeProperty<float>(nullptr, std::move(onValue), ToVec4(to), duration);
  Slot& s = SlotAt(t.index_);
  s.kind = SlotKind::Value;
  s.from = ToVec4(from);
  return t;
}

Tween TweenManager::Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
                          ShakeOptions options) {
  Tween t = MakeProperty<glm::vec3>(std::move(get), std::move(set), glm::vec4(0.0f), duration);
  Slot& s = SlotAt(t.index_);
  s.kind = SlotKind::Shake;
  Extra& x = ExtraOf(s);
  x.strength = options.strength;
  x.vibrato = std::max(options.vibrato, 0);
  x.randomness = std::clamp(std::isfinite(options.randomness) ? options.randomness : 0.0f, 0.0f, 180.0f);
  x.fadeOut = options.fadeOut;
  x.random = std::move(options.random);
  return t;
}

Tween TweenManager::Path(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                         std::span<const glm::vec3> points, float duration, PathOptions options) {
  Tween t = MakeProperty<glm::vec3>(std::move(get), std::move(set), glm::vec4(0.0f), duration);
  Slot& s = SlotAt(t.index_);
  s.kind = SlotKind::Path;
  Extra& x = ExtraOf(s);
  // Index 0 receives the start value when the tween starts.
  x.points.reserve(points.size() + 1);
  x.points.push_back(glm::vec3(0.0f));
  x.points.insert(x.points.end(), points.begin(), points.end());
  x.resolution = std::clamp(options.resolution, 1, 1000);
  x.look = std::move(options.look);
  return t;
}

Sequence TweenManager::NewSequence() {
  Slot& s = NewSlot();
  s.kind = SlotKind::Sequence;
  s.ease = Ease::Linear;
  s.flags |= kLayoutDirty;
  ExtraOf(s);
  pending_.push_back({s.index, s.generation, &s});
  return Sequence(this, s.index, s.generation);
}

/* BY TARGET OR ID */

void TweenManager::Retarget(Slot& slot, const void* target) {
  if (slot.target == target) return;
  if (slot.target) Untarget(slot.target);
  slot.target = target;
  if (!target) return;
  const auto [it, added] = targetLive_.try_emplace(target, 0u);
  if (it->second++ == 0 && !added && idleTargets_ > 0) --idleTargets_;
}

void TweenManager::Untarget(const void* target) {
  auto it = targetLive_.find(target);
  if (it == targetLive_.end() || it->second == 0 || --it->second > 0) return;
  // Entries stay at 0 so that a pooled object tweened again costs no allocation; swept once there are many.
  if (++idleTargets_ > kMaxIdleTargets) {
    std::erase_if(targetLive_, [](const auto& entry) { return entry.second == 0; });
    idleTargets_ = 0;
  }
}

int TweenManager::KillByTarget(const void* target, bool complete) {
  if (target) {
    const auto it = targetLive_.find(target);
    if (it == targetLive_.end() || it->second == 0) return 0;
  }
  int count = 0;
  for (std::vector<Ref>* list : {&live_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      Slot* s = Resolve((*list)[i].index, (*list)[i].generation);
      if (!s || (s->flags & (kNested | kCompleteRequested)) || s->target != target) continue;
      ++count;
      if (complete) CompleteNow(*s);
      else MarkDead(*s, true);
    }
  }
  return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  int count = 0;
  for (std::vector<Ref>* list : {&live_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      Slot* s = Resolve((*list)[i].index, (*list)[i].generation);
      if (!s || (s->flags & (kNested | kCompleteRequested)) || s->extra == kNone) continue;
      if (ExtraAt(s->extra).id != id) continue;
      ++count;
      if (complete) CompleteNow(*s);
      else MarkDead(*s, true);
    }
  }
  return count;
}

Tween TweenManager::FindPlaying(std::string_view id) const {
  const Slot* best = nullptr;
  for (const std::vector<Ref>* list : {&live_, &pending_}) {
    for (const Ref& ref : *list) {
      const Slot* s = Resolve(ref.index, ref.generation);
      if (!s || (s->flags & (kNested | kPaused)) || s->extra == kNone) continue;
      if (ExtraAt(s->extra).id != id) continue;
      if (!best || s->serial > best->serial) best = s;
    }
  }
  return best ? Tween(const_cast<TweenManager*>(this), best->index, best->generation) : Tween();
}

/* FRAME */

[[gnu::always_inline]] inline void TweenManager::Prefetch(std::size_t r, std::size_t count) const {
  // Outermost tweens are visited in build order but may sit anywhere in the pool, and a sequence reaches its
  // child and what the child writes through pointers: fetch each level a few entries ahead of its use. (A
  // cursor's child is only a hint here: the flag that says it is valid sits on the slot, and a stale one still
  // points at a slot.)
  // (A held sequence reads neither record nor its cursor: its entry in playing_ is read in order.)
  if (r + 3 * kPrefetchAhead < count && !held_[r + 3 * kPrefetchAhead]) {
    const char* next = reinterpret_cast<const char*>(live_[r + 3 * kPrefetchAhead].slot);
    __builtin_prefetch(next);
    if (const Slot* child = cursors_[r + 3 * kPrefetchAhead].child) {
      // A sequence reads only its first line; its child both.
      const char* c = reinterpret_cast<const char*>(child);
      __builtin_prefetch(c);
      __builtin_prefetch(c + 64);
    } else {
      __builtin_prefetch(next + 64);
    }
  }
  if (r + kPrefetchAhead < count) {
    const Ref& a = live_[r + kPrefetchAhead];
    if (held_[r + kPrefetchAhead]) {
      // Its object (whose fields may sit past the object's first line). (Its links are looked at only in the
      // frames after an object ended.)
      const Playing& p = playing_[r + kPrefetchAhead];
      const char* object = static_cast<const char*>(p.access.f1.object);
      __builtin_prefetch(object);
      __builtin_prefetch(object + 64);
    } else if (a.slot->flags & kArmed) {
      // (The handle table is small and read in order: it needs no fetching ahead.)
      const Slot& c = *cursors_[r + kPrefetchAhead].child;
      if (c.flags & kPlain) __builtin_prefetch(*reinterpret_cast<void* const*>(c.access));
    } else if (a.slot->kind == SlotKind::Sequence && a.slot->extra < extraCount_) {
      // Not playing one child: its record and steps are walked.
      const Extra& x = ExtraAt(a.slot->extra);
      __builtin_prefetch(&x);
      const char* steps = reinterpret_cast<const char*>(x.steps.data());
      const std::size_t bytes = std::min<std::size_t>(x.steps.size(), 8) * sizeof(Step);
      for (std::size_t b = 0; b < bytes; b += 64) __builtin_prefetch(steps + b);
    }
  }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (inUpdate_ || depth_ > 0) return;
  inUpdate_ = true;
  const double dt = Sanitize(deltaTime);
  const double udt = Sanitize(unscaledDeltaTime);
  live_.insert(live_.end(), pending_.begin(), pending_.end());
  cursors_.resize(live_.size());
  held_.resize(live_.size());
  if (playing_.size() < live_.size()) playing_.resize(live_.size());
  pending_.clear();
  // Tweens built by callbacks go to pending_, so live_ keeps its size during the walk.
  const std::size_t count = live_.size();
  std::size_t kept = 0;
  const std::uint32_t deaths = detail::handleDeaths;
  const bool deathsBefore = deaths != deathsSeen_;
  for (std::size_t r = 0; r < count; ++r) {
    Prefetch(r, count);
    // (cursors_, held_ and playing_ keep their storage during the walk.)
    const auto keep = [&](const Ref& ref) {
      if (kept != r) {
        live_[kept] = ref;
        cursors_[kept] = cursors_[r];
        held_[kept] = held_[r];
        if (held_[r]) {
          playing_[kept] = playing_[r];
          ExtraAt(ref.slot->extra).heldAt = static_cast<std::uint32_t>(kept);
        }
      }
      ++kept;
    };
    if (held_[r]) {
      // (Its entry in live_ is read only when it moves or is let go of.)
      if (StepHeld(r, dt, udt, deathsBefore || detail::handleDeaths != deaths)) {
        if (held_[r]) {
          if (kept != r) keep(live_[r]);
          else ++kept;
        } else if (const Ref ref = live_[r]; ref.slot->generation == ref.generation) {
          keep(ref);  // let go of by a call from its setter
        }
        continue;
      }
      Flush(r);
    }
    const Ref ref = live_[r];
    Cursor& cursor = cursors_[r];
    Slot& s = *ref.slot;
    if (s.generation != ref.generation || (s.flags & kNested)) continue;
    if (!(s.flags & kPaused)) {
      if (s.flags & kHasLink) {
        // An armed sequence linked to an object keeps the handle on the line already read.
        const bool alive =
            (s.flags & (kArmed | kLinkCall)) == kArmed
                ? cursor.linkIndex == kNone || detail::HandleAlive(cursor.linkIndex, cursor.linkGeneration)
                : LinkAlive(s);
        if (!alive) {
          MarkDead(s, false);
          continue;
        }
      }
      const double position = s.position + ((s.flags & kUnscaled) ? udt : dt) * s.timeScale;
      // The common cases, kept inline: a tween or a sequence staying inside its current cycle. Everything
      // else takes the full step.
      if (s.kind == SlotKind::Sequence) {
        constexpr std::uint32_t kMask = kArmed | kStarted | kFresh | kLayoutDirty | kHasUpdate | kComplete |
                                        kCompleteRequested | kNested | kRendering;
        if ((s.flags & kMask) != (kArmed | kStarted) || !StepCursor(s, cursor, position)) {
          if (!StepSequenceWithinCycle(s, position)) Advance(s, position);
          if (s.generation == ref.generation) ArmCursor(s, cursor);
        }
      } else if (s.position = position; !StepWithinCycle(s, position - s.delay)) {
        Advance(s, position);
      }
      if (s.generation != ref.generation) continue;
      if (s.flags & kArmed) Hold(r);
    }
    keep(ref);
  }
  live_.resize(kept);
  cursors_.resize(kept);
  held_.resize(kept);
  deathsSeen_ = deaths;
  for (std::size_t i = 0; i < graveyard_.size(); ++i) Release(graveyard_[i]);
  graveyard_.clear();
  inUpdate_ = false;
}

// The ease at `t`, the common ones inline (the same expressions as EvaluateEaseAt).
// (Only Elastic reads the period, which a slot keeps on its cold line: `period` is called only then.)
template <class Period>
[[gnu::always_inline]] inline float QuickEase(Ease ease, float t, float duration, float param, Period&& period) {
  if (ease == Ease::OutQuad) {
    if (t > 0.0f && t < 1.0f) return -t * (t - 2.0f);
  } else if (ease == Ease::Linear) {
    if (t > 0.0f && t < 1.0f) return t;
  }
  if (ease >= Ease::InElastic && ease <= Ease::InOutElastic) [[unlikely]]
    return EvaluateEaseAt(ease, t, duration, param, period());
  return EvaluateEaseAt(ease, t, duration, param, 0.0f);
}

[[gnu::always_inline]] inline float QuickEase(const Slot& s, float t) {
  return QuickEase(s.ease, t, s.duration, s.easeParam, [&] { return s.easePeriod; });
}

// Eases `s` at `local` seconds into its cycle and hands `set.template operator()<T>` the incremental loops'
// multiple and the eased fraction, T being the slot's value type (never a quaternion here).
template <class Set>
[[gnu::always_inline]] inline void EaseInCycle(const Slot& s, double local, Set&& set) {
  const float fraction = static_cast<float>(s.loopType == LoopType::Yoyo && (s.cycle & 1) ? s.duration - local : local) *
                         s.invDuration;
  const float eased = QuickEase(s, fraction);
  const float k = s.loopType == LoopType::Incremental ? static_cast<float>(s.cycle) : 0.0f;
  switch (s.valueKind) {
    case ValueKind::Float: set.template operator()<float>(k, eased); break;
    case ValueKind::Vec2: set.template operator()<glm::vec2>(k, eased); break;
    case ValueKind::Vec3: set.template operator()<glm::vec3>(k, eased); break;
    case ValueKind::Vec4: set.template operator()<glm::vec4>(k, eased); break;
    default: break;
  }
}

[[gnu::always_inline]] inline bool TweenManager::StepWithinCycle(Slot& s, double c) {
  constexpr std::uint32_t kMask = kStarted | kComplete | kCompleteRequested | kHasUpdate | kHasStepComplete |
                                  kHasComplete | kHasCurve;
  if ((s.flags & kMask) != kStarted || s.kind > SlotKind::Value || s.valueKind == ValueKind::Quat) return false;
  const double local = c - s.cycleStart;
  if (!(local >= 0.0 && local < s.duration)) return false;
  // (A nested tween looping for ever plays once; no slot holds 0 loops.)
  const int loops = s.loops < 0 && (s.flags & kNested) ? 1 : s.loops;
  if (loops >= 0 && s.cycle >= loops) return false;
  EaseInCycle(s, local, [&]<class T>(float k, float eased) { SetPart<T>(s, k, eased); });
  return true;
}

// StepWithinCycle for the child an armed sequence plays, when it is a started plain-function property with nothing
// to call back (the builders' tweens): the same values, its checks folded into one mask; false (nothing done)
// for anything else.
template <class T>
[[gnu::always_inline]] inline void SetPlainPart(Slot& s, float k, float eased) {
  const PlainAccess<T>& f = AccessView<T>{s}.Functions();
  if (!f.set) return;
  SetPartWith<T>(
      s, k, eased, [&] { return f.get != nullptr; }, [&] { return f.get(f.object); },
      [&](const T& v) { f.set(f.object, v); });
}

[[gnu::always_inline]] inline bool StepPlainChild(Slot& c, double time) {
  constexpr std::uint32_t kMask = kAlive | kStarted | kPlain | kLinkCall | kComplete | kCompleteRequested |
                                  kHasUpdate | kHasStepComplete | kHasComplete | kHasCurve;
  if ((c.flags & kMask) != (kAlive | kStarted | kPlain) || c.kind != SlotKind::Property ||
      c.valueKind == ValueKind::Quat || time == c.position || !(time >= c.delay))
    return false;
  const double local = (time - c.delay) - c.cycleStart;
  // (A nested tween looping for ever plays once.)
  if (!(local >= 0.0 && local < c.duration) || c.cycle >= (c.loops < 0 ? 1 : c.loops)) return false;
  EaseInCycle(c, local, [&]<class T>(float k, float eased) { SetPlainPart<T>(c, k, eased); });
  c.position = time;
  return true;
}

[[gnu::always_inline]] inline bool TweenManager::StepCursor(Slot& s, const Cursor& k, double position) {
  const double d = s.duration;
  const double local = (position - s.delay) - static_cast<double>(s.cycle) * d;
  const double to = k.mirrored ? d - local : local;
  if (!(to > k.start && to < k.end)) return false;
  const double time = to - k.start;
  s.position = position;
  s.local = local;
  const std::uint32_t generation = s.generation;
  s.flags |= kRendering;
  ++depth_;
  // The child is inside its span: RenderChild's common case without its clamps, its object link read from the
  // cursor (a link through a call takes the full step).
  Slot& c = *k.child;
  const bool linked = k.childLinkIndex == kNone || detail::HandleAlive(k.childLinkIndex, k.childLinkGeneration);
  if (!linked || !StepPlainChild(c, time)) {
    if (linked && (c.flags & (kAlive | kLinkCall)) == kAlive && c.kind != SlotKind::Sequence && time != c.position &&
        time >= c.delay && StepWithinCycle(c, time - c.delay))
      c.position = time;
    else
      RenderChild(s, c.index, time, false);
  }
  --depth_;
  if (s.generation != generation) return true;
  s.flags &= ~kRendering;
  if (s.flags & kCompleteRequested) [[unlikely]] {
    s.flags &= ~(kCompleteRequested | kArmed);
    CompleteNow(s);
  }
  return true;
}

void TweenManager::ArmCursor(Slot& s, Cursor& cursor) {
  constexpr std::uint32_t kMask = kStarted | kFresh | kLayoutDirty | kHasUpdate | kComplete | kCompleteRequested |
                                  kNested | kRendering | kSequential;
  s.flags &= ~kArmed;
  if (s.kind != SlotKind::Sequence || (s.flags & kMask) != (kStarted | kSequential) || !(s.duration > 0.0f)) return;
  const Extra& x = ExtraAt(s.extra);
  if (x.current >= x.steps.size()) return;
  const Step& step = x.steps[x.current];
  Slot& child = SlotAt(step.child);
  std::uint32_t childLink = kNone, childGeneration = 0;
  if ((child.flags & kHasLink) && child.extra != kNone) {
    const Extra& cx = ExtraAt(child.extra);
    childLink = cx.linkIndex;
    childGeneration = cx.linkGeneration;
  }
  cursor = Cursor{step.start, std::min(step.start + step.length, static_cast<double>(s.duration)), &child,
                  x.linkIndex, x.linkGeneration, childLink, childGeneration,
                  s.loopType == LoopType::Yoyo && (s.cycle & 1) != 0};
  s.flags |= kArmed;
}

namespace {
// Whether a child with this ease can be held, and the parameter its held frames pass: Back reads its overshoot,
// which a held child has at its default; Elastic, which reads its own period too, is never held; no other ease
// reads a parameter.
[[gnu::always_inline]] inline bool IsBack(Ease ease) { return ease >= Ease::InBack && ease <= Ease::InOutBack; }
bool HoldsEase(Ease ease, float param) {
  if (ease >= Ease::InElastic && ease <= Ease::InOutElastic) return false;
  return !IsBack(ease) || param == kDefaultOvershoot;
}
[[gnu::always_inline]] inline float HeldParameter(Ease ease) { return IsBack(ease) ? kDefaultOvershoot : 0.0f; }
// Both objects a cursor's sequence and child are linked to are alive (or unset).
bool LinksAlive(const Cursor& k) {
  return (k.linkIndex == kNone || detail::HandleAlive(k.linkIndex, k.linkGeneration)) &&
         (k.childLinkIndex == kNone || detail::HandleAlive(k.childLinkIndex, k.childLinkGeneration));
}
// A held sequence's time in its cycle at `position`, and where that puts its child.
[[gnu::always_inline]] inline double HeldLocal(const Playing& p, double position) {
  return (position - p.delay) - p.cycleOffset;
}
[[gnu::always_inline]] inline double HeldTime(const Playing& p, double local) {
  const double d = p.duration;
  return ((p.bits & kHeldMirrored) ? d - local : local) - p.start;
}
}  // namespace

void TweenManager::Hold(std::size_t r) {
  const Cursor& k = cursors_[r];
  const Slot& s = *live_[r].slot;
  const Slot& c = *k.child;
  constexpr std::uint32_t kMask = kArmed | kPaused | kLinkCall | kStarted | kFresh | kLayoutDirty | kHasUpdate |
                                  kComplete | kCompleteRequested | kNested | kRendering;
  // What StepPlainChild takes, in the child's first cycle.
  constexpr std::uint32_t kChildMask = kAlive | kStarted | kPlain | kLinkCall | kComplete | kCompleteRequested |
                                       kHasUpdate | kHasStepComplete | kHasComplete | kHasCurve;
  if (held_[r] || (s.flags & kMask) != (kArmed | kStarted) || (c.flags & kChildMask) != (kAlive | kStarted | kPlain) ||
      c.kind != SlotKind::Property || c.valueKind == ValueKind::None || c.valueKind > ValueKind::Vec3 ||
      c.cycle != 0 || c.cycleStart != 0.0 || !HoldsEase(c.ease, c.easeParam) || !LinksAlive(k))
    return;
  Playing& p = playing_[r];
  const bool blendable = (c.flags & kBlendable) != 0;
  p.position = s.position;
  p.cycleOffset = static_cast<double>(s.cycle) * static_cast<double>(s.duration);
  p.start = k.start;
  p.end = k.end;
  p.delay = s.delay;
  p.duration = s.duration;
  p.bits = ((s.flags & kUnscaled) ? kHeldUnscaled : 0) | (blendable ? kHeldBlendable : 0) |
           (k.mirrored ? kHeldMirrored : 0);
  // The time in the cycle and the child's position must be what the step works out from `position`.
  const double local = HeldLocal(p, p.position);
  if (local != s.local || HeldTime(p, local) != c.position) return;
  // (A blendable child reads its property through the getter: one with a getter is not held.)
  bool settable = false;
  VisitAccess(const_cast<Slot&>(c), [&](auto a) {
    using T = typename decltype(a)::Type;
    const auto& f = a.Functions();
    if constexpr (std::is_same_v<T, float>) p.access.f1 = {f.object, f.set};
    else if constexpr (std::is_same_v<T, glm::vec2>) p.access.f2 = {f.object, f.set};
    else if constexpr (std::is_same_v<T, glm::vec3>) p.access.f3 = {f.object, f.set};
    if constexpr (!std::is_same_v<T, glm::vec4> && !std::is_same_v<T, glm::quat>)
      settable = f.set != nullptr && !(blendable && f.get);
  });
  if (!settable) return;
  p.from = glm::vec3(c.from);
  p.timeScale = s.timeScale;
  p.to = glm::vec3(c.to);
  p.childDelay = c.delay;
  p.childDuration = c.duration;
  p.ease = c.ease;
  p.valueKind = static_cast<std::uint8_t>(c.valueKind);
  ExtraAt(s.extra).heldAt = static_cast<std::uint32_t>(r);
  held_[r] = 1;
}

void TweenManager::Flush(std::size_t r) {
  const Playing& p = playing_[r];
  Slot& s = *live_[r].slot;
  Slot& c = *cursors_[r].child;
  s.position = p.position;
  s.local = HeldLocal(p, p.position);
  // While the child's setter runs, the step has moved the sequence but not yet the child (as StepCursor has).
  c.position = stepping_ == r ? steppingFrom_ : HeldTime(p, s.local);
  c.from = glm::vec4(p.from, c.from.w);
  held_[r] = 0;
}

void TweenManager::Sync(Slot& slot) {
  Slot& root = Root(slot);
  if (!(root.flags & kArmed) || root.kind != SlotKind::Sequence || root.extra == kNone) return;
  const std::uint32_t at = ExtraAt(root.extra).heldAt;
  if (at >= live_.size() || at >= held_.size() || live_[at].slot != &root || !held_[at]) return;
  Flush(at);
  // From the child's own setter: the step in progress ends as StepCursor's does.
  if (stepping_ == at) root.flags |= kRendering;
}

// The held child's value at `eased` (SetPlainPart's arithmetic on the held copy).
template <class T>
[[gnu::always_inline]] inline void SetHeldPart(Playing& p, const HeldAccess<T>& f, float eased) {
  const auto value = [](const glm::vec3& v) {
    if constexpr (std::is_same_v<T, float>) return v.x;
    else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec2(v.x, v.y);
    else return v;
  };
  if (p.bits & kHeldBlendable) {
    const T next = value(p.to) * (0.0f + eased);
    f.set(f.object, T(0.0f) + (next - value(p.from)));
    if constexpr (std::is_same_v<T, float>) p.from.x = next;
    else if constexpr (std::is_same_v<T, glm::vec2>) p.from = glm::vec3(next, 0.0f);
    else p.from = next;
  } else {
    const T from = value(p.from);
    f.set(f.object, from + (value(p.to) - from) * (0.0f + eased));
  }
}

[[gnu::always_inline]] inline bool TweenManager::StepHeld(std::size_t r, double dt, double udt, bool checkLinks) {
  // StepCursor and StepPlainChild on the held copy: the same arithmetic in the same order.
  if (checkLinks && !LinksAlive(cursors_[r])) [[unlikely]]
    return false;
  Playing& p = playing_[r];
  const double position = p.position + ((p.bits & kHeldUnscaled) ? udt : dt) * p.timeScale;
  const double d = p.duration;
  const double local = HeldLocal(p, position);
  const double to = (p.bits & kHeldMirrored) ? d - local : local;
  if (!(to > p.start && to < p.end)) return false;
  const double time = to - p.start;
  if (const double before = HeldTime(p, HeldLocal(p, p.position)); time != before) {
    if (!(time >= p.childDelay)) return false;
    const double childLocal = time - p.childDelay;  // (its cycle starts at 0)
    if (!(childLocal >= 0.0 && childLocal < p.childDuration)) return false;
    // (The child's invDuration, as the slot works it out.)
    const float fraction = static_cast<float>(childLocal) * (1.0f / p.childDuration);
    const float eased = QuickEase(p.ease, fraction, p.childDuration, HeldParameter(p.ease), [] { return 0.0f; });
    // The sequence's new time is kept before the setter runs, so that nothing of this step has to outlive the
    // call (what the step works out follows from it again). (The walk's inUpdate_ keeps the setter from running
    // an update or a reset: no depth_ is needed here.)
    p.position = position;
    steppingFrom_ = before;
    stepping_ = r;
    switch (static_cast<ValueKind>(p.valueKind)) {
      case ValueKind::Float: SetHeldPart<float>(p, p.access.f1, eased); break;
      case ValueKind::Vec2: SetHeldPart<glm::vec2>(p, p.access.f2, eased); break;
      default: SetHeldPart<glm::vec3>(p, p.access.f3, eased); break;
    }
    stepping_ = static_cast<std::size_t>(-1);
    if (!held_[r]) [[unlikely]] FinishSyncedStep(r);
    return true;
  }
  p.position = position;
  return true;
}

void TweenManager::FinishSyncedStep(std::size_t r) {
  // The setter reached the sequence through a handle, which wrote the records back: the rest of the step goes
  // there too (a walk keeps the entry's storage).
  Flush(r);
  const Ref& ref = live_[r];
  Slot& s = *ref.slot;
  if (s.generation != ref.generation) return;
  s.flags &= ~kRendering;
  if (s.flags & kCompleteRequested) {
    s.flags &= ~(kCompleteRequested | kArmed);
    CompleteNow(s);
  }
}

bool TweenManager::StepSequenceWithinCycle(Slot& s, double position) {
  constexpr std::uint32_t kMask = kStarted | kFresh | kLayoutDirty | kHasUpdate | kComplete | kCompleteRequested |
                                  kNested | kRendering;
  if ((s.flags & kMask) != kStarted || !(s.duration > 0.0f)) return false;
  const double c = position - s.delay;
  const double d = s.duration;
  if (!(c >= 0.0) || (s.loops >= 0 && !(c < d * s.loops))) return false;
  const auto cycle = static_cast<std::int64_t>(std::floor(c / d));
  if (cycle != s.cycle) return false;
  const double local = std::clamp(c - static_cast<double>(cycle) * d, 0.0, d);
  s.position = position;
  const bool mirrored = s.loopType == LoopType::Yoyo && (cycle & 1);
  const double from = mirrored ? d - s.local : s.local;
  const double to = mirrored ? d - local : local;
  s.local = local;
  const std::uint32_t generation = s.generation;
  s.flags |= kRendering;
  ++depth_;
  if (!RenderHandOver(s, from, to)) RenderRange(s, from, to, false, false);
  --depth_;
  if (s.generation != generation) return true;
  s.flags &= ~kRendering;
  if (s.flags & kCompleteRequested) {
    s.flags &= ~kCompleteRequested;
    CompleteNow(s);
  }
  return true;
}

void TweenManager::ResetAll() {
  if (inUpdate_ || depth_ > 0) {
    // Called from a callback: kill now, release after the update.
    for (std::uint32_t i = 0; i < slotCount_; ++i) {
      Slot& s = SlotAt(i);
      if ((s.flags & kAlive) && !(s.flags & kNested)) MarkDead(s, false);
    }
    return;
  }
  for (std::uint32_t i = 0; i < slotCount_; ++i) {
    Slot& s = SlotAt(i);
    if ((s.flags & kInUse) && !(s.flags & kNested)) Release(i);
  }
  // Nested slots whose sequence was already gone.
  for (std::uint32_t i = 0; i < slotCount_; ++i) {
    if (SlotAt(i).flags & kInUse) Release(i);
  }
  live_.clear();
  cursors_.clear();
  held_.clear();
  pending_.clear();
  graveyard_.clear();
  defaultEase_ = Ease::OutQuad;
  SetRandomSeed(kDefaultSeed);
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const std::vector<Ref>* list : {&live_, &pending_}) {
    for (const Ref& ref : *list) {
      const Slot* s = Resolve(ref.index, ref.generation);
      if (s && !(s->flags & kNested)) ++n;
    }
  }
  return n;
}

std::size_t TweenManager::PoolBytes() const {
  std::size_t bytes = slotChunks_.size() * kChunkSize * sizeof(Slot) + extraChunks_.size() * kChunkSize * sizeof(Extra);
  bytes += (live_.capacity() + pending_.capacity()) * sizeof(Ref) + cursors_.capacity() * sizeof(Cursor) +
           playing_.capacity() * sizeof(Playing) + held_.capacity();
  bytes += (freeSlots_.capacity() + graveyard_.capacity()) * sizeof(std::uint32_t);
  return bytes;
}

/* PLAYBACK */

void TweenManager::Invoke(Slot& slot, std::function<void()> Extra::*callback) {
  if (slot.extra == kNone) return;
  Extra& x = ExtraAt(slot.extra);
  std::function<void()> f;
  f.swap(x.*callback);
  if (f) f();
  // Slots are released only outside callbacks, so x is still this slot's record.
  if ((slot.flags & kInUse) && !(x.*callback)) (x.*callback).swap(f);
}

bool TweenManager::LinkAlive(Slot& slot) {
  if (slot.extra == kNone) return true;
  Extra& x = ExtraAt(slot.extra);
  if (x.linkIndex != kNone && !detail::HandleAlive(x.linkIndex, x.linkGeneration)) return false;
  return !(slot.flags & kLinkCall) || x.link();
}

float TweenManager::Random(Slot& slot) {
  if (slot.extra != kNone) {
    Extra& x = ExtraAt(slot.extra);
    if (x.random) {
      const float r = x.random();
      return std::isfinite(r) ? std::clamp(r, 0.0f, 1.0f) : 0.0f;
    }
  }
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  return static_cast<float>(randomState_ >> 8) * (1.0f / 16777216.0f);
}

float TweenManager::EaseAt(Slot& slot, float t) {
  if ((slot.flags & kHasCurve) && slot.extra != kNone) {
    const Extra& x = ExtraAt(slot.extra);
    if (x.curve) return x.curve->Evaluate(t);
  }
  return QuickEase(slot, t);
}

int TweenManager::EffectiveLoops(const Slot& slot) const {
  if (slot.loops == 0) return 1;
  if (slot.loops < 0 && (slot.flags & kNested)) return 1;
  return slot.loops;
}

double TweenManager::Span(Slot& slot) {
  if (slot.kind == SlotKind::Sequence && (slot.flags & kLayoutDirty)) Layout(slot);
  const int loops = EffectiveLoops(slot);
  return slot.delay + static_cast<double>(slot.duration) * std::max(loops, 1);
}

void TweenManager::MarkLayoutDirty(Slot& slot) {
  Slot* s = &slot;
  while (true) {
    if (s->kind == SlotKind::Sequence) s->flags |= kLayoutDirty;
    if (!(s->flags & kNested) || s->parent == kNone) break;
    s = &SlotAt(s->parent);
  }
}

void TweenManager::MarkDead(Slot& slot, bool fireKill) {
  if (!(slot.flags & kAlive)) return;
  Sync(slot);
  slot.flags &= ~kAlive;
  ++slot.generation;
  if (slot.target) Untarget(slot.target);
  if (!(slot.flags & kNested)) graveyard_.push_back(slot.index);
  if (slot.extra != kNone) {
    for (std::size_t i = 0; i < ExtraAt(slot.extra).steps.size(); ++i) {
      const Step& step = ExtraAt(slot.extra).steps[i];
      if (step.type == StepType::Child) MarkDead(SlotAt(step.child), fireKill);
    }
  }
  if (fireKill && (slot.flags & kHasKill)) {
    ++depth_;
    Invoke(slot, &Extra::onKill);
    --depth_;
  }
}

void TweenManager::Advance(Slot& slot, double position) {
  const std::uint32_t generation = slot.generation;
  slot.flags |= kRendering;
  ++depth_;
  Render(slot, position, false);
  --depth_;
  if (slot.generation != generation) return;
  slot.flags &= ~kRendering;
  if (slot.flags & kComplete) {
    MarkDead(slot, true);
    return;
  }
  if (slot.flags & kCompleteRequested) {
    slot.flags &= ~kCompleteRequested;
    CompleteNow(slot);
  }
}

void TweenManager::CompleteNow(Slot& slot) {
  if (!(slot.flags & kAlive) || (slot.flags & kNested)) return;
  Sync(slot);
  if (slot.flags & kRendering) {
    slot.flags |= kCompleteRequested;
    return;
  }
  if (slot.kind == SlotKind::Sequence && (slot.flags & kLayoutDirty)) Layout(slot);
  if (slot.loops < 0) {
    // Looping for ever: finish at the end of the current cycle.
    std::int64_t cycle = 0;
    if (slot.flags & kStarted) {
      if (slot.kind == SlotKind::Sequence) cycle = slot.cycle;
      else if (slot.duration > 0.0f)
        cycle = static_cast<std::int64_t>(std::floor(std::max(0.0, slot.position - slot.delay) / slot.duration));
    }
    slot.loops = static_cast<int>(std::min<std::int64_t>(cycle + 1, std::numeric_limits<int>::max()));
  }
  const double end = slot.delay + static_cast<double>(slot.duration) * EffectiveLoops(slot);
  const std::uint32_t generation = slot.generation;
  Advance(slot, std::max(end, slot.position));
  if (slot.generation == generation) MarkDead(slot, true);
}

void TweenManager::Render(Slot& slot, double position, bool silent) {
  if (slot.kind == SlotKind::Sequence) RenderSequence(slot, position, silent);
  else RenderTween(slot, position, silent);
}

void TweenManager::StartTween(Slot& s) {
  switch (s.kind) {
    case SlotKind::Value:
      if (s.flags & kRelative) s.to += s.from;
      return;
    case SlotKind::Property:
      if (s.flags & kBlendable) {
        s.from = s.valueKind == ValueKind::Quat ? glm::vec4(0, 0, 0, 1) : glm::vec4(0.0f);
        return;
      }
      s.from = Read(s);
      if (!(s.flags & kRelative)) {
        // `to` already holds the end value.
      } else if (s.valueKind == ValueKind::Quat) {
        s.to = ToVec4(FromVec4<glm::quat>(s.from) * FromVec4<glm::quat>(s.to));
      } else {
        s.to += s.from;
      }
      return;
    case SlotKind::Shake: {
      s.from = Read(s);
      Extra& x = ExtraAt(s.extra);
      // Offsets at equal steps: each points roughly away from the last, the last one back at the start.
      const int segments = std::max(2, static_cast<int>(static_cast<float>(x.vibrato) * s.duration));
      const bool planar = x.strength.z == 0.0f;
      x.points.clear();
      x.points.push_back(glm::vec3(0.0f));
      float angle = Random(s) * 360.0f;
      for (int i = 1; i < segments; ++i) {
        if (i > 1) angle += 180.0f + (Random(s) * 2.0f - 1.0f) * x.randomness;
        const float yaw = glm::radians(angle);
        const float pitch = planar ? 0.0f : glm::radians((Random(s) * 2.0f - 1.0f) * std::min(x.randomness, 90.0f));
        const glm::vec3 dir(std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch));
        const float fade = x.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.0f;
        x.points.push_back(dir * x.strength * fade);
      }
      x.points.push_back(glm::vec3(0.0f));
      return;
    }
    case SlotKind::Path: {
      s.from = Read(s);
      Extra& x = ExtraAt(s.extra);
      x.points[0] = glm::vec3(s.from);
      x.lengths.clear();
      const int segments = static_cast<int>(x.points.size()) - 1;
      if (segments < 1) return;
      x.lengths.push_back(0.0f);
      glm::vec3 prev = x.points[0];
      for (int seg = 0; seg < segments; ++seg) {
        for (int r = 1; r <= x.resolution; ++r) {
          glm::vec3 p;
          PathSample(x.points, seg, static_cast<float>(r) / static_cast<float>(x.resolution), &p, nullptr);
          x.lengths.push_back(x.lengths.back() + glm::length(p - prev));
          prev = p;
        }
      }
      return;
    }
    case SlotKind::Sequence:
      return;
  }
}

void TweenManager::RenderTween(Slot& s, double position, bool silent) {
  s.position = position;
  const double c = position - s.delay;
  const std::uint32_t generation = s.generation;
  if (!(s.flags & kStarted)) {
    if (c < 0.0) return;
    s.flags |= kStarted;
    StartTween(s);
    if (s.generation != generation) return;
  }
  const int loops = EffectiveLoops(s);
  const double d = s.duration;
  bool complete = false;
  std::int64_t cycle = 0;
  float eased = 0.0f, fraction = 0.0f;
  if (c < 0.0) {
    // Rewound before its start by a sequence: back to the start value.
  } else if (d <= 0.0) {
    complete = true;
    cycle = std::max(loops, 1) - 1;
    eased = fraction = 1.0f;
  } else {
    double local = c - s.cycleStart;
    if (local < 0.0 || local >= d) {
      // Into another cycle (c >= 0, so truncation is the floor).
      s.cycle = static_cast<std::int64_t>(c / d);
      s.cycleStart = static_cast<double>(s.cycle) * d;
      local = c - s.cycleStart;
      if (local >= d) {
        ++s.cycle;
        s.cycleStart += d;
        local -= d;
      }
      local = std::max(local, 0.0);
    }
    if (loops >= 0 && s.cycle >= loops) {
      complete = true;
      cycle = loops - 1;
      local = d;
    } else {
      cycle = s.cycle;
    }
    if (s.loopType == LoopType::Yoyo && (cycle & 1)) local = d - local;
    fraction = static_cast<float>(local) * s.invDuration;
    eased = EaseAt(s, fraction);
  }
  Apply(s, cycle, eased, fraction);
  if (s.generation != generation) return;
  if (!silent && (s.flags & kHasUpdate)) {
    Invoke(s, &Extra::onUpdate);
    if (s.generation != generation) return;
  }
  const std::int64_t done = complete ? loops : (c < 0.0 ? 0 : cycle);
  if (!silent && (s.flags & kHasStepComplete) && done > s.completedCycles) {
    // After a long stall only the last few cycle ends are reported.
    s.completedCycles = std::max(s.completedCycles, done - 16);
    while (s.completedCycles < done) {
      ++s.completedCycles;
      Invoke(s, &Extra::onStepComplete);
      if (s.generation != generation) return;
    }
  }
  s.completedCycles = done;
  if (complete) {
    const bool was = s.flags & kComplete;
    s.flags |= kComplete;
    if (!was && !silent && (s.flags & kHasComplete)) Invoke(s, &Extra::onComplete);
  } else {
    s.flags &= ~kComplete;
  }
}

void TweenManager::Apply(Slot& s, std::int64_t cycle, float eased, float fraction) {
  if (s.kind == SlotKind::Shake) return ApplyShake(s, fraction);
  if (s.kind == SlotKind::Path) return ApplyPath(s, eased);
  const float k = s.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
  VisitAccess(s, [&](auto a) {
    using T = typename decltype(a)::Type;
    if (!a.HasSet()) return;
    if constexpr (std::is_same_v<T, glm::quat>) {
      if (s.flags & kBlendable) {
        const glm::quat next = glm::slerp(glm::quat(1, 0, 0, 0), FromVec4<glm::quat>(s.to), eased);
        const glm::quat applied = FromVec4<glm::quat>(s.from);
        const glm::quat current = a.HasGet() ? a.Get() : glm::quat(1, 0, 0, 0);
        a.Set(glm::normalize(current * glm::inverse(applied) * next));
        s.from = ToVec4(next);
      } else {
        a.Set(glm::slerp(FromVec4<glm::quat>(s.from), FromVec4<glm::quat>(s.to), eased));
      }
    } else {
      if (s.flags & kBlendable) {
        const T next = FromVec4<T>(s.to) * (k + eased);
        const T current = a.HasGet() ? a.Get() : T(0.0f);
        a.Set(current + (next - FromVec4<T>(s.from)));
        s.from = ToVec4(next);
      } else {
        const T from = FromVec4<T>(s.from);
        a.Set(from + (FromVec4<T>(s.to) - from) * (k + eased));
      }
    }
  });
}

void TweenManager::ApplyShake(Slot& s, float fraction) {
  const Extra& x = ExtraAt(s.extra);
  const int segments = static_cast<int>(x.points.size()) - 1;
  glm::vec3 offset(0.0f);
  if (segments > 0) {
    const float at = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(segments);
    const int i = std::min(static_cast<int>(at), segments - 1);
    offset = glm::mix(x.points[i], x.points[i + 1], at - static_cast<float>(i));
  }
  Write(s, glm::vec4(glm::vec3(s.from) + offset, 0.0f));
}

void TweenManager::ApplyPath(Slot& s, float eased) {
  Extra& x = ExtraAt(s.extra);
  const int segments = static_cast<int>(x.points.size()) - 1;
  if (segments < 1 || x.lengths.size() < 2) return Write(s, s.from);
  const float total = x.lengths.back();
  float g;  // position in segments
  if (!(total > 0.0f)) {
    g = static_cast<float>(segments);
  } else {
    const float target = std::clamp(eased, 0.0f, 1.0f) * total;
    const auto it = std::upper_bound(x.lengths.begin() + 1, x.lengths.end() - 1, target);
    const std::size_t hi = static_cast<std::size_t>(it - x.lengths.begin());
    const float l0 = x.lengths[hi - 1], l1 = x.lengths[hi];
    const float frac = l1 > l0 ? std::clamp((target - l0) / (l1 - l0), 0.0f, 1.0f) : 0.0f;
    g = (static_cast<float>(hi - 1) + frac) / static_cast<float>(x.resolution);
  }
  const int seg = std::clamp(static_cast<int>(g), 0, segments - 1);
  const float u = std::clamp(g - static_cast<float>(seg), 0.0f, 1.0f);
  glm::vec3 point, slope;
  PathSample(x.points, seg, u, &point, &slope);
  const std::uint32_t generation = s.generation;
  Write(s, glm::vec4(point, 0.0f));
  if (x.look && s.generation == generation) {
    const float len = glm::length(slope);
    if (len > 1e-6f) x.look(slope / len);
  }
}

void TweenManager::ResetForIncrement(Slot& s) {
  if (s.kind == SlotKind::Sequence) {
    Extra& x = ExtraAt(s.extra);
    for (std::size_t i = 0; i < x.steps.size(); ++i) {
      if (x.steps[i].type == StepType::Child) ResetForIncrement(SlotAt(x.steps[i].child));
      x.steps[i].seen = StepSeen::Unknown;
    }
    x.current = x.currentChild = kNone;
  } else if ((s.flags & kStarted) && !(s.flags & kBlendable) &&
             (s.kind == SlotKind::Property || s.kind == SlotKind::Value)) {
    // Back to the target as given, for the next start: an absolute one moves on by the change it made,
    // a relative one applies again from wherever the value then is.
    if (s.kind == SlotKind::Value) {
      const glm::vec4 change = s.to - s.from;
      s.from = s.to;
      s.to = (s.flags & kRelative) ? change : s.to + change;
    } else if (s.valueKind == ValueKind::Quat) {
      const glm::quat from = FromVec4<glm::quat>(s.from), to = FromVec4<glm::quat>(s.to);
      const glm::quat change = glm::inverse(from) * to;
      s.to = ToVec4((s.flags & kRelative) ? change : glm::normalize(to * change));
    } else if (s.flags & kRelative) {
      s.to -= s.from;
    } else {
      s.to += s.to - s.from;
    }
  }
  s.flags &= ~(kStarted | kComplete | kFresh | kArmed);
  s.cycle = 0;
  s.cycleStart = 0.0;
  s.completedCycles = 0;
  s.position = -1.0;
}

void TweenManager::Layout(Slot& s) {
  Extra& x = ExtraAt(s.extra);
  s.flags &= ~(kLayoutDirty | kSequential | kArmed);
  x.current = x.currentChild = kNone;
  bool sequential = true;
  double cursor = 0.0, lastStart = 0.0;
  for (std::size_t i = 0; i < x.steps.size(); ++i) {
    Step& step = x.steps[i];
    double start = cursor;
    if (step.place == StepPlace::Join) start = lastStart;
    else if (step.place == StepPlace::Insert) start = step.time;
    double length = 0.0;
    if (step.type == StepType::Child) length = Span(SlotAt(step.child));
    else if (step.type == StepType::Interval) length = step.time;
    step.start = start;
    step.length = length;
    sequential = sequential && step.place == StepPlace::Append;
    cursor = std::max(cursor, start + length);
    lastStart = start;
  }
  s.duration = static_cast<float>(cursor);
  s.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
  // The duration is kept in single precision; a step at the very end must not start after it, or a closing
  // callback would never be reached.
  for (Step& step : x.steps) step.start = std::min(step.start, static_cast<double>(s.duration));
  if (sequential) s.flags |= kSequential;
  // Steps by start time, ties in the order they were added (insertion sort: short lists, no allocation). Most
  // sequences are appended in order: then the list stays empty and the steps are walked as they are.
  bool sorted = true;
  for (std::size_t i = 1; i < x.steps.size() && sorted; ++i) sorted = x.steps[i - 1].start <= x.steps[i].start;
  if (sorted) {
    x.order.clear();
    return;
  }
  x.order.resize(x.steps.size());
  for (std::size_t i = 0; i < x.order.size(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    std::size_t j = i;
    while (j > 0 && x.steps[x.order[j - 1]].start > x.steps[index].start) {
      x.order[j] = x.order[j - 1];
      --j;
    }
    x.order[j] = index;
  }
}

void TweenManager::RenderSequence(Slot& s, double position, bool silent) {
  s.flags &= ~kArmed;
  s.position = position;
  const std::uint32_t generation = s.generation;
  double c = position - s.delay;
  if (!(s.flags & kStarted)) {
    if (c < 0.0) return;
    s.flags |= kStarted | kFresh;
    s.cycle = 0;
    s.local = 0.0;
  }
  if (s.flags & kLayoutDirty) Layout(s);
  Extra& x = ExtraAt(s.extra);
  const double d = s.duration;
  const int loops = EffectiveLoops(s);
  c = std::max(c, 0.0);
  bool complete;
  std::int64_t cycle;
  double local;
  if (d <= 0.0) {
    complete = true;
    cycle = 0;
    local = 0.0;
  } else {
    const double total = loops < 0 ? kInfinity : d * loops;
    complete = c >= total;
    if (complete) {
      cycle = loops - 1;
      local = d;
    } else {
      cycle = static_cast<std::int64_t>(std::floor(c / d));
      local = std::clamp(c - static_cast<double>(cycle) * d, 0.0, d);
    }
  }
  while (s.cycle < cycle) {
    if (!RenderCycle(s, d, silent)) return;
    if (!silent && (s.flags & kHasStepComplete)) {
      Invoke(s, &Extra::onStepComplete);
      if (s.generation != generation) return;
    }
    ++s.cycle;
    // After a long stall whole cycles are skipped in pairs, which keeps a yoyo's direction.
    const std::int64_t ahead = cycle - s.cycle;
    if (ahead > 2) s.cycle += (ahead - 1) & ~std::int64_t{1};
    s.local = 0.0;
    if (s.loopType == LoopType::Restart) {
      if (!RenderRange(s, d, 0.0, false, true)) return;
      s.flags |= kFresh;
    } else if (s.loopType == LoopType::Incremental) {
      for (std::size_t i = 0; i < x.steps.size(); ++i) {
        if (x.steps[i].type == StepType::Child) ResetForIncrement(SlotAt(x.steps[i].child));
        x.steps[i].seen = StepSeen::Unknown;
      }
      x.current = x.currentChild = kNone;
      s.flags |= kFresh;
    }
  }
  while (s.cycle > cycle) {
    // Played backwards by an outer sequence.
    if (!RenderCycle(s, 0.0, silent)) return;
    --s.cycle;
    if (s.loopType != LoopType::Yoyo && !RenderRange(s, 0.0, d, false, true)) return;
    s.local = d;
  }
  if (!RenderCycle(s, local, silent)) return;
  if (!silent && (s.flags & kHasUpdate)) {
    Invoke(s, &Extra::onUpdate);
    if (s.generation != generation) return;
  }
  const bool was = s.flags & kComplete;
  if (complete) {
    s.flags |= kComplete;
    if (!was && !silent) {
      if (s.flags & kHasStepComplete) {
        Invoke(s, &Extra::onStepComplete);
        if (s.generation != generation) return;
      }
      if (s.flags & kHasComplete) Invoke(s, &Extra::onComplete);
    }
  } else {
    s.flags &= ~kComplete;
  }
}

bool TweenManager::RenderCycle(Slot& s, double local, bool silent) {
  const double d = s.duration;
  const bool mirrored = s.loopType == LoopType::Yoyo && (s.cycle & 1);
  const double from = mirrored ? d - s.local : s.local;
  const double to = mirrored ? d - local : local;
  const bool fresh = s.flags & kFresh;
  s.flags &= ~kFresh;
  s.local = local;
  return RenderRange(s, from, to, fresh, silent);
}

// RenderRange's result for a range that starts inside the child in progress of a sequence whose steps follow one
// another and ends inside the child next to it, in the direction played: the walk would render those two alone
// (every other step already sits where this range leaves it, and no callback step lies between two neighbouring
// children), so they are rendered without it. False (nothing done) for any other range.
bool TweenManager::RenderHandOver(Slot& s, double from, double to) {
  constexpr std::uint32_t kMask = kSequential | kLayoutDirty;
  if ((s.flags & kMask) != kSequential) return false;
  Extra& x = ExtraAt(s.extra);
  if (x.current == kNone || !x.order.empty()) return false;
  const std::uint32_t generation = s.generation;
  const std::size_t count = x.steps.size();
  const bool forward = to > from;
  Step& step = x.steps[x.current];
  const double end = std::min(step.start + step.length, static_cast<double>(s.duration));
  if (!(from > step.start && from < end)) return false;
  // (From the first step backwards the index wraps to kNone, which fails the bound.)
  const std::uint32_t near = forward ? x.current + 1 : x.current - 1;
  if (near >= count || x.steps[near].type != StepType::Child) return false;
  const Step& next = x.steps[near];
  const double time = to - next.start;
  const bool leaves = forward ? to - step.start >= step.length : to < step.start;
  const double nextEnd = std::min(next.start + next.length, static_cast<double>(s.duration));
  if (!(leaves && time >= 0.0 && time < next.length && to < nextEnd)) return false;
  s.flags &= ~kArmed;
  step.seen = forward ? StepSeen::After : StepSeen::Before;
  RenderChild(s, step.child, to - step.start, false);
  if (s.generation != generation) return true;
  // Callbacks may add steps (moving the vector): the neighbour is found again by its index.
  x.steps[near].seen = StepSeen::Unknown;
  RenderChild(s, x.steps[near].child, time, false);
  if (s.generation != generation) return true;
  if ((s.flags & kSequential) && !(s.flags & kLayoutDirty)) {
    x.current = near;
    x.currentChild = x.steps[near].child;
  } else {
    x.current = x.currentChild = kNone;
  }
  return true;
}

bool TweenManager::RenderRange(Slot& s, double from, double to, bool fresh, bool silent) {
  const std::uint32_t generation = s.generation;
  Extra& x = ExtraAt(s.extra);
  const std::size_t count = x.steps.size();
  s.flags &= ~kArmed;
  const bool forward = to > from || (fresh && to >= from);
  if (!forward && !(to < from)) return true;
  if (x.current != kNone) {
    // Steps that follow one another, the last walk left one child in progress and this range stays strictly
    // inside it: every other step keeps its state and no callback lies in between, so it is the only one to play.
    // (Callback steps sit where the steps before them end, as the layout adds up, or at the sequence's end.)
    const Step& step = x.steps[x.current];
    const double end = std::min(step.start + step.length, static_cast<double>(s.duration));
    if (std::min(from, to) > step.start && std::max(from, to) < end) {
      RenderChild(s, step.child, to - step.start, silent);
      return s.generation == generation;
    }
  }
  std::uint32_t inside = kNone;
  std::size_t insideCount = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t at = forward ? n : count - 1 - n;
    const std::uint32_t k = x.order.empty() ? static_cast<std::uint32_t>(at) : x.order[at];
    Step& step = x.steps[k];
    if (step.type == StepType::Child) {
      // A child already rendered at its start or end is left alone without reading its slot.
      const double time = to - step.start;
      const StepSeen seen = time < 0.0 ? StepSeen::Before : time >= step.length ? StepSeen::After : StepSeen::Unknown;
      if (seen != StepSeen::Unknown && seen == step.seen) continue;
      step.seen = seen;
      if (seen == StepSeen::Unknown) {
        inside = k;
        ++insideCount;
      }
      RenderChild(s, step.child, time, silent);
      if (s.generation != generation) return false;
    } else if (step.type == StepType::Callback) {
      const double start = step.start;
      const bool hit = forward ? (fresh ? start >= from : start > from) && start <= to : start >= to && start < from;
      if (!hit || silent) continue;
      std::function<void()> f;
      const std::uint32_t c = step.child;
      f.swap(x.callbacks[c]);
      if (f) f();
      // Callbacks may add steps (moving the vectors) but never release them during an update.
      if (!x.callbacks[c]) x.callbacks[c].swap(f);
      if (s.generation != generation) return false;
    }
  }
  // Steps added meanwhile leave the layout dirty, which forgets this again.
  if ((s.flags & kSequential) && insideCount == 1 && !(s.flags & kLayoutDirty)) {
    x.current = inside;
    x.currentChild = x.steps[inside].child;
  } else {
    x.current = x.currentChild = kNone;
  }
  return true;
}

void TweenManager::RenderChild(Slot& parent, std::uint32_t child, double time, bool silent) {
  Slot& c = SlotAt(child);
  if (!(c.flags & kAlive)) return;
  const double span = Span(c);
  if (time > span) time = span;
  if (time < 0.0) time = -1.0;
  if (time == c.position) return;
  if ((c.flags & kHasLink) && !LinkAlive(c)) {
    MarkDead(Root(parent), false);
    return;
  }
  if (c.kind != SlotKind::Sequence && time >= c.delay && StepWithinCycle(c, time - c.delay)) {
    c.position = time;
    return;
  }
  Render(c, time, silent);
}

}  // namespace engine
