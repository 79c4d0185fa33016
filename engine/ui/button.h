// Button: raises onClick when clicked while interactable (its own flag and every canvas group above), and
// tints its target graphic by state (normal, highlighted while the pointer is over it, pressed, disabled).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handler_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  enum class Transition { NONE, COLOR_TINT };
  // Tint per state, multiplied by colorMultiplier, faded over fadeDuration seconds of real time.
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    void Bind(FieldBinder& b);
  };

  bool interactable = true;
  Transition transition = Transition::COLOR_TINT;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  ColorBlock colors;
  HandlerList onClick;

  // The button's flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  // Raises onClick as a click would (when interactable).
  void Press();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Bind(FieldBinder& b) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;
  void StartFade(bool instant);
  bool pressed_ = false, hovered_ = false;
  Color fadeFrom_, fadeTo_;
  float fadeTime_ = 0, fadeLength_ = 0;
};

}  // namespace engine
