#include "framework/tweener.h"

#include <algorithm>

#include "engine/tween/tween_manager.h"

namespace Quarno {

engine::Tween Tweener::SetTween(engine::Tween tween) {
  tween_ = tween;
  return tween;
}

void Tweener::CreateSequence() {
  // Finished sequences are dropped here, so a long-lived node's list stays as long as what still plays.
  std::erase_if(sequences_, [](const engine::Sequence& s) { return !s.IsActive(); });
  sequence_ = engine::TweenManager::Default().NewSequence();
  sequence_.SetTarget(this).SetLink(*this);
  sequenceOpen_ = true;
  sequences_.push_back(sequence_);
}

void Tweener::DestroySequence(engine::Sequence sequence) {
  sequence.Kill(false);
  auto it = std::find(sequences_.begin(), sequences_.end(), sequence);
  if (it != sequences_.end()) sequences_.erase(it);
}

void Tweener::PauseSequence(engine::Sequence sequence) { sequence.Pause(); }

void Tweener::ResumeSequence(engine::Sequence sequence) { sequence.Play(); }

engine::Tween Tweener::Spawn(std::initializer_list<TweenStep>) { return {}; }

engine::Tween Tweener::Sequence(std::initializer_list<TweenStep>) {
  sequenceOpen_ = false;
  sequence_ = engine::Sequence();
  return {};
}

engine::Sequence Tweener::GetSequence() {
  // A sequence that was stopped or has run out cannot take more steps: open a new one.
  if (!sequenceOpen_ || !sequence_.IsActive()) CreateSequence();
  return sequence_;
}

void Tweener::StopTweens(bool reset) {
  for (size_t i = sequences_.size(); i-- > 0;) {
    if (i >= sequences_.size()) continue;
    if (!reset && sequences_[i].Id() == kButtonAnimation) continue;
    DestroySequence(sequences_[i]);
  }
  if (reset) engine::TweenManager::Default().KillByTarget(static_cast<const void*>(this));
}

void Tweener::PauseTweens() {
  for (size_t i = sequences_.size(); i-- > 0;) PauseSequence(sequences_[i]);
}

void Tweener::ResumeTweens() {
  for (size_t i = sequences_.size(); i-- > 0;) ResumeSequence(sequences_[i]);
}

void Tweener::StopTween(const std::string& name) {
  for (size_t i = sequences_.size(); i-- > 0;)
    if (i < sequences_.size() && sequences_[i].Id() == name) DestroySequence(sequences_[i]);
}

engine::Sequence Tweener::GetTween(const std::string& name) const {
  for (size_t i = sequences_.size(); i-- > 0;)
    if (sequences_[i].Id() == name && sequences_[i].IsPlaying()) return sequences_[i];
  return {};
}

}  // namespace Quarno
