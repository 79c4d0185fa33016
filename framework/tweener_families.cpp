#include "framework/tweener_families.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/random.h"
#include "engine/tween/tween_manager.h"
#include "framework/tweener_access.h"

namespace Quarno {
namespace {
engine::TweenManager& Manager() { return engine::TweenManager::Default(); }

// Target of every builder's tween. Each joins the node's sequence, whose link ends it silently once the node
// is gone, so the tween needs no link of its own (one check per sequence and frame, not one per step).
engine::Tween Own(Node* node, engine::Tween t) {
  t.SetTarget(node);
  return t;
}

engine::Vector3 V(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The builders' tweens reach their field through plain functions of the object: no closure to keep or call.
using tweener_access::As;

engine::Tween LocalPosition(engine::Transform* t, engine::Vector3 end, double time) {
  return Manager().To(
      t, +[](const void* o) { return As<engine::Transform>(o).localPosition(); },
      +[](void* o, engine::Vector3 v) { As<engine::Transform>(o).SetLocalPosition(v); }, end, static_cast<float>(time));
}

engine::Tween LocalScale(engine::Transform* t, engine::Vector3 end, double time) {
  return Manager().To(
      t, +[](const void* o) { return As<engine::Transform>(o).localScale(); },
      +[](void* o, engine::Vector3 v) { As<engine::Transform>(o).SetLocalScale(v); }, end, static_cast<float>(time));
}

// Turns `t` by `degrees` about its local axis A (0: x, 1: y, 2: z): the product of its rotation with the turn,
// written out without the terms the turn's zero components cancel.
template <int A>
void Turn(engine::Transform& t, float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  const float c = std::cos(half), s = std::sin(half);
  const engine::Quaternion& p = t.localRotation();
  engine::Quaternion q;
  if constexpr (A == 0) q = engine::Quaternion(p.w * c - p.x * s, p.w * s + p.x * c, p.y * c + p.z * s, p.z * c - p.y * s);
  else if constexpr (A == 1) q = engine::Quaternion(p.w * c - p.y * s, p.x * c - p.z * s, p.w * s + p.y * c, p.z * c + p.x * s);
  else q = engine::Quaternion(p.w * c - p.z * s, p.x * c + p.y * s, p.y * c - p.x * s, p.w * s + p.z * c);
  t.SetLocalRotation(glm::normalize(q));
}

engine::Tween AnchoredPosition(engine::RectTransform* r, engine::Vector3 end, double time) {
  return Manager().To(
      r, +[](const void* o) { return As<engine::RectTransform>(o).anchoredPosition3D; },
      +[](void* o, engine::Vector3 v) { As<engine::RectTransform>(o).anchoredPosition3D = v; }, end,
      static_cast<float>(time));
}
}  // namespace

engine::Tween AppendToNode(Node* node, engine::Tween tween) {
  engine::Sequence s = node->GetSequence();
  s.Append(tween);
  return node->SetTween(tween);
}

engine::Tween Tweener_Move::Move(Node* node, double time, double x, double y, double z) {
  const engine::Vector3 end = V(x, y, z);
  engine::Tween tw;
  if (engine::RectTransform* r = node->components.rectTransform)
    tw = AnchoredPosition(r, end, time);
  else
    tw = LocalPosition(node->transform(), end, time);
  return AppendToNode(node, Own(node, tw));
}

// A relative move or scale is a blendable tween without a getter: each step hands its change to a setter that adds
// it, the cheapest form for the frame.
engine::Tween Tweener_Move::MoveBy(Node* node, double time, double x, double y, double z) {
  engine::Tween tw = Manager().To(node->transform(), engine::TweenManager::Getter<engine::Vector3>{},
                                  &tweener_access::AddToLocalPositionOf, V(x, y, z), static_cast<float>(time));
  tw.SetBlendable(true);
  return AppendToNode(node, Own(node, tw));
}

engine::Tween Tweener_Rotate::Rotate(Node* node, double time, double x, double y, double z) {
  engine::Transform* t = node->transform();
  const engine::Quaternion end = engine::EulerToQuaternion(V(x, y, z));
  engine::Tween tw = Manager().To(
      t, +[](const void* o) { return As<engine::Transform>(o).rotation(); },
      +[](void* o, engine::Quaternion q) { As<engine::Transform>(o).SetRotation(q); }, end, static_cast<float>(time));
  return AppendToNode(node, Own(node, tw));
}

engine::Tween Tweener_Rotate::Rotate(Node* node, double time, double rotation) {
  const engine::Vector3 e = node->transform()->localEulerAngles();
  return Rotate(node, time, e.x, e.y, rotation);
}

engine::Tween Tweener_Rotate::RotateBy(Node* node, double time, double x, double y, double z) {
  // A blendable tween of the turn so far in Euler degrees (so turns past 360 and overlapping turns add up),
  // following the loop rules of every blendable tween: a restart or a yoyo turns back by what it turned, an
  // incremental loop goes on. Each step applies the change from the last turn to the new one as a rotation,
  // so the changes multiply out to exactly the whole turn, whatever the axes.
  engine::Transform* t = node->transform();
  const int axes = (x != 0) + (y != 0) + (z != 0);
  engine::Tween tw;
  if (axes == 1) {
    // A turn about one axis (the usual spin) changes by a plain rotation about that axis: a tween without a
    // getter hands each step's change of the angles to the setter.
    engine::TweenManager::Setter<engine::Vector3> turn =
        x != 0   ? +[](void* o, engine::Vector3 d) { Turn<0>(As<engine::Transform>(o), d.x); }
        : y != 0 ? +[](void* o, engine::Vector3 d) { Turn<1>(As<engine::Transform>(o), d.y); }
                 : +[](void* o, engine::Vector3 d) { Turn<2>(As<engine::Transform>(o), d.z); };
    tw = Manager().To(t, engine::TweenManager::Getter<engine::Vector3>{}, turn, V(x, y, z), static_cast<float>(time));
  } else {
    auto turned = std::make_shared<engine::Vector3>(0.0f);
    tw = Manager().To([turned] { return *turned; },
                      [t, turned](engine::Vector3 v) {
                        const engine::Quaternion change =
                            glm::inverse(engine::EulerToQuaternion(*turned)) * engine::EulerToQuaternion(v);
                        *turned = v;
                        t->SetLocalRotation(glm::normalize(t->localRotation() * change));
                      },
                      V(x, y, z), static_cast<float>(time));
  }
  tw.SetBlendable(true);
  return AppendToNode(node, Own(node, tw));
}

engine::Tween Tweener_Scale::Scale(Node* node, double time, double x, double y, double z) {
  return AppendToNode(node, Own(node, LocalScale(node->transform(), V(x, y, z), time)));
}

engine::Tween Tweener_Scale::ScaleBy(Node* node, double time, double x, double y, double z) {
  engine::Tween tw = Manager().To(
      node->transform(), engine::TweenManager::Getter<engine::Vector3>{},
      +[](void* o, engine::Vector3 change) {
        engine::Transform& t = As<engine::Transform>(o);
        t.SetLocalScale(t.localScale() + change);
      },
      V(x, y, z), static_cast<float>(time));
  tw.SetBlendable(true);
  return AppendToNode(node, Own(node, tw));
}

engine::Tween Tweener_Size::Size(Node* node, double time, double x, double y) {
  engine::RectTransform* r = node->components.rectTransform;
  if (!r) return {};
  engine::Tween tw = Manager().To(
      r, +[](const void* o) { return As<engine::RectTransform>(o).sizeDelta; },
      +[](void* o, engine::Vector2 v) { As<engine::RectTransform>(o).sizeDelta = v; },
      engine::Vector2(static_cast<float>(x), static_cast<float>(y)), static_cast<float>(time));
  return AppendToNode(node, Own(node, tw));
}

engine::Tween Tweener_Shake::Shake(Node* node, double time, double strength, double vibrate, double randomness,
                                   bool fade) {
  engine::Transform* t = node->transform();
  engine::ShakeOptions o;
  o.strength = engine::Vector3(static_cast<float>(strength));
  o.vibrato = static_cast<int>(vibrate);
  o.randomness = static_cast<float>(randomness);
  o.fadeOut = fade;
  o.random = [] { return engine::Random::Value(); };
  engine::Tween tw;
  if (engine::RectTransform* r = node->components.rectTransform)
    tw = Manager().Shake([r] { return r->anchoredPosition3D; }, [r](engine::Vector3 v) { r->anchoredPosition3D = v; },
                         static_cast<float>(time), o);
  else
    tw = Manager().Shake([t] { return t->localPosition(); }, [t](engine::Vector3 v) { t->SetLocalPosition(v); },
                         static_cast<float>(time), o);
  return AppendToNode(node, Own(node, tw));
}

engine::Sequence Tweener_Delay::Delay(Node* node, double time) {
  engine::Sequence s = node->GetSequence();
  s.AppendInterval(static_cast<float>(time));
  return s;
}

engine::Sequence Tweener_Delay::Delay(Node* node, double min, double max) {
  return Delay(node, engine::Random::Range(static_cast<float>(min), static_cast<float>(max)));
}

engine::Tween Tweener_Misc::Finish(Node* node, std::function<void()> callback) {
  node->GetSequence().AppendCallback(std::move(callback));
  return {};
}

engine::Tween Tweener_Misc::Complete(Node* node, std::function<void()> callback) {
  node->GetSequence().OnStepComplete(std::move(callback));
  return {};
}

engine::Tween Tweener_Misc::Loops(Node* node) { return Loops(node, -1, engine::LoopType::Restart); }

engine::Tween Tweener_Misc::Loops(Node* node, int count, engine::LoopType type) {
  node->GetSequence().SetLoops(count, type);
  return {};
}

engine::Tween Tweener_Misc::Name(Node* node, const std::string& name) {
  node->GetSequence().SetId(name);
  return {};
}

}  // namespace Quarno
