#include "engine/tween/tween.h"

#include "engine/core/object.h"

#include <cmath>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_slot.h"

namespace engine {

using namespace tween_internal;

/* STATE */

bool Tween::IsActive() const { return manager_ && manager_->Resolve(*this); }

bool Tween::IsPlaying() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  return s && !(manager_->Root(*s).flags & kPaused);
}

/* CONTROL */

Tween& Tween::Play() {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr; s && !(s->flags & kNested)) s->flags &= ~kPaused;
  return *this;
}

Tween& Tween::Pause() {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr; s && !(s->flags & kNested)) s->flags |= kPaused;
  return *this;
}

void Tween::Kill(bool complete) {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  if (!s || (s->flags & kNested)) return;
  if (complete) manager_->CompleteNow(*s);
  else manager_->MarkDead(*s, true);
}

void Tween::Complete() {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) manager_->CompleteNow(*s);
}

/* OPTIONS */

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, DefaultEaseParameter(ease), 0.0f); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    s->ease = ease;
    s->easeParam = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : DefaultEaseParameter(ease);
    s->easePeriod = std::isfinite(period) && period > 0.0f ? period : 0.0f;
    s->flags &= ~kHasCurve;
  }
  return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const EaseCurve> curve) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    if (curve) {
      manager_->ExtraOf(*s).curve = std::move(curve);
      s->flags |= kHasCurve;
    } else {
      s->flags &= ~kHasCurve;
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    s->loops = count == 0 ? 1 : (count < -1 ? -1 : count);
    s->loopType = type;
    manager_->MarkLayoutDirty(*s);
  }
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) manager_->ExtraOf(*s).id.assign(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) manager_->Retarget(*s, target);
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) s->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    manager_->MarkLayoutDirty(*s);
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    if (relative) s->flags |= kRelative;
    else if (!(s->flags & kChangeOnly)) s->flags &= ~(kRelative | kBlendable);
  }
  return *this;
}

Tween& Tween::SetBlendable(bool blendable) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    if (blendable) s->flags |= kBlendable | kRelative;
    else if (!(s->flags & kChangeOnly)) s->flags &= ~kBlendable;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    if (unscaled) s->flags |= kUnscaled;
    else s->flags &= ~kUnscaled;
  }
  return *this;
}

namespace {

// Stores a callback in the slot's cold record and keeps the flag that says whether one is set.
template <class F>
void StoreCallback(Slot* s, Extra& x, F Extra::*member, F f, std::uint32_t flag) {
  const bool set = static_cast<bool>(f);
  x.*member = std::move(f);
  if (set) s->flags |= flag;
  else s->flags &= ~flag;
}

}  // namespace

Tween& Tween::SetLink(std::function<bool()> alive) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    Extra& x = manager_->ExtraOf(*s);
    manager_->Root(*s).flags &= ~kArmed;  // a cursor holds the links of its sequence and child
    StoreCallback(s, x, &Extra::link, std::move(alive), kLinkCall);
    if ((s->flags & kLinkCall) || x.linkIndex != kNone) s->flags |= kHasLink;
    else s->flags &= ~kHasLink;
  }
  return *this;
}

Tween& Tween::SetLink(const Object& alive) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr) {
    Extra& x = manager_->ExtraOf(*s);
    x.linkIndex = alive.InstanceIndex();
    x.linkGeneration = alive.Generation();
    s->flags |= kHasLink;
    manager_->Root(*s).flags &= ~kArmed;  // a cursor holds the links of its sequence and child
  }
  return *this;
}

/* CALLBACKS */

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr)
    StoreCallback(s, manager_->ExtraOf(*s), &Extra::onComplete, std::move(callback), kHasComplete);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr)
    StoreCallback(s, manager_->ExtraOf(*s), &Extra::onStepComplete, std::move(callback), kHasStepComplete);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr)
    StoreCallback(s, manager_->ExtraOf(*s), &Extra::onUpdate, std::move(callback), kHasUpdate);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (Slot* s = manager_ ? manager_->Resolve(*this) : nullptr)
    StoreCallback(s, manager_->ExtraOf(*s), &Extra::onKill, std::move(callback), kHasKill);
  return *this;
}

/* READERS */

std::string_view Tween::Id() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  if (!s || s->extra == kNone) return {};
  return manager_->ExtraAt(s->extra).id;
}

const void* Tween::Target() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  return s ? s->target : nullptr;
}

float Tween::TimeScale() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  return s ? s->timeScale : 0.0f;
}

int Tween::Loops() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  return s ? s->loops : 0;
}

float Tween::Duration() const {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  if (!s) return 0.0f;
  if (s->kind == SlotKind::Sequence && (s->flags & kLayoutDirty)) manager_->Layout(*s);
  return s->duration;
}

/* SEQUENCE STEPS */

Sequence& Sequence::AddChild(std::uint8_t place, float time, Tween tween) {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  Slot* c = manager_ ? manager_->Resolve(tween) : nullptr;
  if (!s || !c || s == c || s->kind != SlotKind::Sequence) return *this;
  // A step joins one sequence, before it has played.
  if (c->flags & (kNested | kStarted)) return *this;
  for (Slot* p = s; p->flags & kNested; p = &manager_->SlotAt(p->parent)) {
    if (p->parent == c->index) return *this;
  }
  c->flags |= kNested;
  c->flags &= ~(kPaused | kCompleteRequested);
  c->parent = s->index;
  c->position = -1.0;
  Step step;
  step.type = StepType::Child;
  step.place = static_cast<StepPlace>(place);
  step.child = c->index;
  step.time = std::isfinite(time) && time > 0.0f ? time : 0.0f;
  manager_->ExtraOf(*s).steps.push_back(std::move(step));
  manager_->MarkLayoutDirty(*s);
  return *this;
}

Sequence& Sequence::AddStep(std::uint8_t type, float time, bool insert, std::function<void()> callback) {
  Slot* s = manager_ ? manager_->Resolve(*this) : nullptr;
  if (!s || s->kind != SlotKind::Sequence) return *this;
  Step step;
  step.type = static_cast<StepType>(type);
  step.place = insert ? StepPlace::Insert : StepPlace::Append;
  step.time = std::isfinite(time) && time > 0.0f ? time : 0.0f;
  auto& x = manager_->ExtraOf(*s);
  if (step.type == StepType::Callback) {
    step.child = static_cast<std::uint32_t>(x.callbacks.size());
    x.callbacks.push_back(std::move(callback));
  }
  x.steps.push_back(step);
  manager_->MarkLayoutDirty(*s);
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  return AddChild(static_cast<std::uint8_t>(StepPlace::Append), 0.0f, tween);
}

Sequence& Sequence::Join(Tween tween) { return AddChild(static_cast<std::uint8_t>(StepPlace::Join), 0.0f, tween); }

Sequence& Sequence::Insert(float time, Tween tween) {
  return AddChild(static_cast<std::uint8_t>(StepPlace::Insert), time, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  return AddStep(static_cast<std::uint8_t>(StepType::Interval), seconds, false, nullptr);
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return AddStep(static_cast<std::uint8_t>(StepType::Callback), 0.0f, false, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  return AddStep(static_cast<std::uint8_t>(StepType::Callback), time, true, std::move(callback));
}

}  // namespace engine
