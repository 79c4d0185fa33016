#include "engine/ui/button.h"

#include <algorithm>

#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_REGISTER_COMPONENT_AS(engine::Button, "Button");

void Button::ColorBlock::Bind(FieldBinder& b) {
  b.Field("normalColor", normalColor);
  b.Field("highlightedColor", highlightedColor);
  b.Field("pressedColor", pressedColor);
  b.Field("disabledColor", disabledColor);
  b.Field("colorMultiplier", colorMultiplier);
  b.Field("fadeDuration", fadeDuration);
}

void Button::Bind(FieldBinder& b) {
  b.Field("interactable", interactable);
  b.Enum("transition", transition, {"None", "ColorTint"});
  b.Field("targetGraphic", targetGraphic);
  b.Field("colors", colors);
  b.Field("onClick", onClick.calls);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Button::OnEnable() { StartFade(true); }

void Button::OnDisable() {
  pressed_ = hovered_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::COLOR_TINT) g->tint = Color::White();
}

void Button::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::LEFT) return;
  pressed_ = true;
  StartFade(false);
}

void Button::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::LEFT) return;
  pressed_ = false;
  StartFade(false);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::LEFT) Press();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  StartFade(false);
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  StartFade(false);
}

Color Button::TargetTint() const {
  Color c = colors.normalColor;
  if (!IsInteractable()) c = colors.disabledColor;
  else if (pressed_ && hovered_) c = colors.pressedColor;
  else if (hovered_) c = colors.highlightedColor;
  const float k = colors.colorMultiplier;
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)};
}

void Button::StartFade(bool instant) {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::COLOR_TINT) return;
  fadeFrom_ = g->tint;
  fadeTo_ = TargetTint();
  fadeTime_ = 0;
  fadeLength_ = instant ? 0.0f : colors.fadeDuration;
  if (fadeLength_ <= 0) g->tint = fadeTo_;
}

void Button::Update() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::COLOR_TINT) return;
  // Interactability can change from outside (the flag, a canvas group): follow it.
  if (!(TargetTint() == fadeTo_)) StartFade(false);
  if (fadeTime_ >= fadeLength_) return;
  fadeTime_ += Time::unscaledDeltaTime();
  const float t = fadeLength_ > 0 ? std::min(1.0f, fadeTime_ / fadeLength_) : 1.0f;
  g->tint = Color::FromVector(fadeFrom_.ToVector() + (fadeTo_.ToVector() - fadeFrom_.ToVector()) * t);
}

}  // namespace engine
