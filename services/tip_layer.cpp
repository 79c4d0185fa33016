#include "services/tip_layer.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_manager.h"

ENGINE_REGISTER_COMPONENT(Quarno::Services::TipLayer);
ENGINE_REGISTER_METHOD(Quarno::Services::TipLayer, HideTip);

namespace Quarno::Services {

namespace {
using engine::Ease;
using engine::TweenManager;
using engine::Vector3;

// Sets a local position that the UI layout keeps, also before the object was first laid out.
void SetLocalPosition(engine::Transform* t, Vector3 p) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->anchoredPosition3D += p - rt->localPosition();
  t->SetLocalPosition(p);
}
}  // namespace

void TipLayer::Bind(engine::FieldBinder& b) {
  b.Field("txtTip", txtTip);
  b.Field("btnClose", btnClose);
  b.Field("canvasGroup", canvasGroup);
}

void TipLayer::Awake() {
  engine::Ref<TipLayer> self(this);
  if (btnClose) btnClose->onClick.AddListener([self] {
    if (self) self->HideTip();
  });
}

void TipLayer::OnDestroy() { StopTweens(); }

void TipLayer::StopTweens() {
  fade_.Kill();
  move_.Kill();
  hide_.Kill();
}

void TipLayer::Show(const std::string& text) { ShowTip(text); }

void TipLayer::ShowTip(const std::string& text) {
  StopTweens();
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group) group->alpha = 0.0f;
  SetLocalPosition(transform(), Vector3(0, -500, 0));
  if (txtTip) txtTip->text = text;

  TweenManager& tweens = TweenManager::Default();
  engine::Ref<TipLayer> self(this);
  engine::Ref<engine::CanvasGroup> groupRef(group);
  auto getAlpha = [groupRef] { return groupRef ? groupRef->alpha : 0.0f; };
  auto setAlpha = [groupRef](float a) {
    if (groupRef) groupRef->alpha = a;
  };
  auto alive = [self] { return self != nullptr; };

  fade_ = tweens.NewSequence();
  fade_.Append(tweens.To(getAlpha, setAlpha, 1.0f, 0.6f).SetEase(Ease::InSine))
      .AppendInterval(1.2f)
      .Append(tweens.To(getAlpha, setAlpha, 0.0f, 0.2f).SetEase(Ease::InSine))
      .AppendInterval(0.5f)
      .OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
      })
      .SetLink(alive);

  auto getPosition = [self] { return self ? self->transform()->localPosition() : Vector3(0); };
  auto setPosition = [self](Vector3 p) {
    if (self) SetLocalPosition(self->transform(), p);
  };
  move_ = tweens.NewSequence();
  move_.AppendInterval(0.1f)
      .Append(tweens.To(getPosition, setPosition, Vector3(0, 0, 0), 1.2f).SetEase(Ease::OutElastic, 0.0f, 0.6f))
      .AppendInterval(0.5f)
      .Append(tweens.To(getPosition, setPosition, Vector3(0, 50, 0), 0.2f).SetEase(Ease::OutSine))
      .SetLink(alive);
}

void TipLayer::HideTip() {
  fade_.Kill();
  hide_.Kill();
  engine::Ref<TipLayer> self(this);
  engine::Ref<engine::CanvasGroup> groupRef(canvasGroup);
  hide_ = TweenManager::Default()
              .To([groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
                  [groupRef](float a) {
                    if (groupRef) groupRef->alpha = a;
                  },
                  0.0f, 0.3f)
              .SetEase(Ease::Linear)
              .SetLink([self] { return self != nullptr; })
              .OnComplete([self] {
                if (self) self->gameObject()->SetActive(false);
              });
}

}  // namespace Quarno::Services
