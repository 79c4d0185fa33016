#include "framework/button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/node_misc.h"
#include "framework/sound.h"
#include "framework/tweener_families.h"

namespace Quarno::Entities {

ENGINE_REGISTER_COMPONENT(Quarno::Entities::Button);
ENGINE_REGISTER_METHOD(Quarno::Entities::Button, OnMove);
ENGINE_REGISTER_METHOD(Quarno::Entities::Button, Click);
ENGINE_REGISTER_METHOD(Quarno::Entities::Button, EnableInteractions);
ENGINE_REGISTER_METHOD(Quarno::Entities::Button, DisableInteractions);

void Button::ButtonSprites::Bind(engine::FieldBinder& b) {
  b.Field("onPointerEnter", onPointerEnter);
  b.Field("onPointerExit", onPointerExit);
  b.Field("onPointerDown", onPointerDown);
  b.Field("onPointerUp", onPointerUp);
  b.Field("onPointerClick", onPointerClick);
  b.Field("onSelect", onSelect);
  b.Field("onDisabled", onDisabled);
  b.Field("onEnabled", onEnabled);
}

void Button::ButtonScaleParameter::Bind(engine::FieldBinder& b) {
  b.Field("scale", scale);
  b.Field("time", time);
}

void Button::ButtonScale::Bind(engine::FieldBinder& b) {
  b.Field("onPointerEnter", onPointerEnter);
  b.Field("onPointerExit", onPointerExit);
  b.Field("onPointerDown", onPointerDown);
  b.Field("onPointerUp", onPointerUp);
  b.Field("onPointerClick", onPointerClick);
  b.Field("onSelect", onSelect);
}

void Button::ButtonAudio::Bind(engine::FieldBinder& b) {
  b.Field("onPointerEnter", onPointerEnter);
  b.Field("onPointerExit", onPointerExit);
  b.Field("onPointerDown", onPointerDown);
  b.Field("onPointerUp", onPointerUp);
  b.Field("onPointerClick", onPointerClick);
  b.Field("onSelect", onSelect);
}

void Button::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("buttonSprites", buttonSprites);
  b.Field("buttonScale", buttonScale);
  b.Field("buttonAudio", buttonAudio);
  b.Field("pointerClick", pointerClick.calls);
  b.Field("pointerUp", pointerUp.calls);
  b.Field("pointerDown", pointerDown.calls);
  b.Field("pointerMove", pointerMove.calls);
}

/* UI EVENT ENTRY POINTS */

void Button::OnPointerDown(engine::PointerEventData&) {
  active = true;
  if (interactable) OnPointerDown();
}

void Button::OnPointerUp(engine::PointerEventData&) {
  active = false;
  if (interactable) OnPointerUp();
}

void Button::OnPointerClick(engine::PointerEventData&) {
  if (interactable) OnPointerClick();
}

void Button::OnPointerEnter(engine::PointerEventData&) {
  if (interactable) OnPointerEnter();
}

void Button::OnPointerExit(engine::PointerEventData&) {
  if (interactable) OnPointerExit();
}

void Button::OnSelect(engine::PointerEventData&) {
  if (interactable) OnSelect();
}

void Button::OnMove() {
  if (interactable) OnPointerMove();
}

/* REACTIONS */

void Button::OnPointerDown() {
  pointerDown.Invoke();
  OnPointerDownAudio();
  OnPointerDownSprites();
  OnPointerDownScale();
}

void Button::OnPointerUp() {
  pointerUp.Invoke();
  OnPointerUpAudio();
  OnPointerUpSprites();
  OnPointerUpScale();
}

void Button::Click() { OnPointerClick(); }

void Button::OnPointerClick() {
  pointerClick.Invoke();
  OnPointerClickAudio();
  OnPointerClickSprites();
  OnPointerClickScale();
}

void Button::OnPointerEnter() {
  OnPointerEnterAudio();
  OnPointerEnterSprites();
  OnPointerEnterScale();
}

void Button::OnPointerExit() {
  OnPointerExitAudio();
  OnPointerExitSprites();
  OnPointerExitScale();
}

void Button::OnPointerMove() { pointerMove.Invoke(); }

void Button::OnSelect() { OnSelectAudio(); }

void Button::PlayAudio(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) Audio::Sound::Play(s, -1, -1);
}

void Button::OnPointerEnterAudio() { PlayAudio(buttonAudio.onPointerEnter); }
void Button::OnPointerExitAudio() { PlayAudio(buttonAudio.onPointerExit); }
void Button::OnPointerDownAudio() { PlayAudio(buttonAudio.onPointerDown); }
void Button::OnPointerUpAudio() { PlayAudio(buttonAudio.onPointerUp); }
void Button::OnPointerClickAudio() { PlayAudio(buttonAudio.onPointerClick); }
void Button::OnSelectAudio() { PlayAudio(buttonAudio.onSelect); }

// Enter, down, click and select change nothing without their sprite; exit and up fall back to onEnabled.
void Button::OnPointerEnterSprites() {
  if (buttonSprites.onPointerEnter) Node_Misc::ChangeSprite(this, buttonSprites.onPointerEnter.shared());
}
void Button::OnPointerExitSprites() {
  const auto& s = buttonSprites.onPointerExit ? buttonSprites.onPointerExit : buttonSprites.onEnabled;
  Node_Misc::ChangeSprite(this, s.shared());
}
void Button::OnPointerDownSprites() {
  if (buttonSprites.onPointerDown) Node_Misc::ChangeSprite(this, buttonSprites.onPointerDown.shared());
}
void Button::OnPointerUpSprites() {
  const auto& s = buttonSprites.onPointerUp ? buttonSprites.onPointerUp : buttonSprites.onEnabled;
  Node_Misc::ChangeSprite(this, s.shared());
}
void Button::OnPointerClickSprites() {
  if (buttonSprites.onPointerClick) Node_Misc::ChangeSprite(this, buttonSprites.onPointerClick.shared());
}
void Button::OnSelectSprites() {
  if (buttonSprites.onSelect) Node_Misc::ChangeSprite(this, buttonSprites.onSelect.shared());
}

void Button::Scale(const ButtonScaleParameter& p) {
  if (p.scale == 0) return;
  StopTween(kButtonAnimation);
  Sequence({Tweener_Scale::Scale(this, p.time, p.scale), Tweener_Misc::Name(this, kButtonAnimation)});
}

void Button::OnPointerEnterScale() { Scale(buttonScale.onPointerEnter); }
void Button::OnPointerExitScale() { Scale(buttonScale.onPointerExit); }
void Button::OnPointerDownScale() { Scale(buttonScale.onPointerDown); }
void Button::OnPointerUpScale() { Scale(buttonScale.onPointerUp); }
void Button::OnPointerClickScale() { Scale(buttonScale.onPointerClick); }
void Button::OnSelectScale() { Scale(buttonScale.onSelect); }

/* INTERACTIONS */

void Button::OnInteractionsEnable() {
  if (buttonSprites.onEnabled) Node_Misc::ChangeSprite(this, buttonSprites.onEnabled.shared());
  if (engine::Button* b = components.button) b->interactable = true;
}

void Button::OnInteractionsDisable() {
  if (buttonSprites.onDisabled) Node_Misc::ChangeSprite(this, buttonSprites.onDisabled.shared());
  if (engine::Button* b = components.button) b->interactable = false;
}

void Button::EnableInteractions() {
  interactable = true;
  OnInteractionsEnable();
}

void Button::DisableInteractions() {
  interactable = false;
  OnInteractionsDisable();
}

void Button::SetInteractions(bool value) {
  interactable = value;
  if (value) OnInteractionsEnable();
  else OnInteractionsDisable();
}

/* LIFECYCLE */

void Button::OnStart() {
  auto capture = [this](const std::shared_ptr<engine::Sprite>& sprite) {
    const std::string path = sprite ? sprite->name : std::string();
    if (!buttonSprites.onPointerUp) buttonSprites.onPointerUp.Set(sprite, path);
    if (!buttonSprites.onPointerExit) buttonSprites.onPointerExit.Set(sprite, path);
    buttonSprites.onEnabled.Set(sprite, path);
  };
  if (engine::Image* image = components.imageRenderer) capture(image->sprite.shared());
  if (engine::SpriteRenderer* renderer = components.spriteRenderer) capture(renderer->sharedSprite());
}

void Button::OnCreate() { active = false; }

void Button::Start() {
  if (gameObject()->GetComponents<Node>().size() == 1) Node::Start();
}

void Button::FixedUpdate() {
  if (active && interactable) OnPointerMove();
}

}  // namespace Quarno::Entities
