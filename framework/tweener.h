// Tweener: a node's tween sequences. Builders (tweener_families.h) append one step each to the node's
// current sequence as they are called; Sequence({...}) closes it, so the next builder opens a new one.
// Every closed sequence plays on its own, which is how parallel animation is built:
//
//   node->Sequence({Tweener_Scale::Scale(node, 0.2, 1.1), Tweener_Delay::Delay(node, 1.0),
//                   Tweener_Misc::Finish(node, [] { ... })});
//   node->Spawn({node->Sequence({Tweener_Move::Move(node, 1, 0, 100)}),
//                node->Sequence({Tweener_Color::Fade(node, 1, 0)})});
//
// The braced list keeps the builders' left-to-right order.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/base.h"

namespace Quarno {

// Any builder result, for Sequence({...}) and Spawn({...}), which ignore their arguments.
struct TweenStep {
  template <class T>
  TweenStep(const T&) {}
};

class Tweener : public Base {
 public:
  // The name that marks a button's press animation; StopTweens(false) spares it.
  static constexpr const char* kButtonAnimation = "button.animation";

  engine::Tween SetTween(engine::Tween tween);
  engine::Tween GetTween() const { return tween_; }
  virtual void CreateSequence();
  virtual void DestroySequence(engine::Sequence sequence);
  virtual void PauseSequence(engine::Sequence sequence);
  virtual void ResumeSequence(engine::Sequence sequence);
  // Does nothing: the sequences given to it already play side by side.
  engine::Tween Spawn(std::initializer_list<TweenStep> steps = {});
  // Closes the current sequence.
  engine::Tween Sequence(std::initializer_list<TweenStep> steps = {});
  // The current sequence, opening one when none is open (or the open one has already finished).
  engine::Sequence GetSequence();
  // Kills every sequence (last to first) except "button.animation" ones; with reset those too, and every
  // tween whose target is this node.
  virtual void StopTweens(bool reset = false);
  virtual void PauseTweens();
  virtual void ResumeTweens();
  // Kills every sequence with that name.
  virtual void StopTween(const std::string& name);
  const std::vector<engine::Sequence>& GetTweens() const { return sequences_; }
  // The newest playing sequence with that name, or an empty handle.
  engine::Sequence GetTween(const std::string& name) const;

 private:
  std::vector<engine::Sequence> sequences_;
  engine::Tween tween_;
  engine::Sequence sequence_;
  bool sequenceOpen_ = false;
};

}  // namespace Quarno
