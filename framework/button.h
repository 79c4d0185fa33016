// Entities::Button: turns the UI layer's pointer events into handler lists bound in the scene, press
// animations (a scale sequence named "button.animation"), sprite swaps and sounds, and repeats its move
// handlers every physics step while it is held. `active` follows the pointer down and up even while the
// button is not interactable; everything else waits for `interactable`.
#pragma once

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/handler_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "framework/node.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Entities {

class Button : public Node,
               public engine::IPointerClickHandler,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler {
 public:
  // Sprites shown on each event; any may be empty.
  struct ButtonSprites {
    engine::AssetRef<engine::Sprite> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick,
        onSelect, onDisabled, onEnabled;
    void Bind(engine::FieldBinder& b);
  };
  // A press animation: uniform scale to `scale` over `time` seconds; 0 means none.
  struct ButtonScaleParameter {
    double scale = 0;
    double time = 0;
    void Bind(engine::FieldBinder& b);
  };
  struct ButtonScale {
    ButtonScaleParameter onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect;
    void Bind(engine::FieldBinder& b);
  };
  // Sounds played on each event (through the sound switch); any may be empty.
  struct ButtonAudio {
    engine::Ref<engine::AudioSource> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect;
    void Bind(engine::FieldBinder& b);
  };

  bool interactable = true;
  bool active = false;  // the pointer is down on the button
  ButtonSprites buttonSprites;
  ButtonScale buttonScale;
  ButtonAudio buttonAudio;
  engine::HandlerList pointerClick, pointerUp, pointerDown, pointerMove;

  /* UI EVENT ENTRY POINTS (the event data is not used) */
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  // The UI layer sends no selection events; a caller may.
  virtual void OnSelect(engine::PointerEventData& e);

  /* REACTIONS: handler list, then audio, sprite and scale steps */
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  // OnPointerClick whether interactable or not.
  virtual void Click();
  virtual void OnPointerClick();
  virtual void OnPointerMove();
  virtual void OnSelect();
  // The move handlers when interactable (bindable from the scene).
  void OnMove();

  virtual void OnPointerEnterAudio();
  virtual void OnPointerExitAudio();
  virtual void OnPointerDownAudio();
  virtual void OnPointerUpAudio();
  virtual void OnPointerClickAudio();
  virtual void OnSelectAudio();
  virtual void OnPointerEnterSprites();
  virtual void OnPointerExitSprites();
  virtual void OnPointerDownSprites();
  virtual void OnPointerUpSprites();
  virtual void OnPointerClickSprites();
  virtual void OnSelectSprites();
  virtual void OnPointerEnterScale();
  virtual void OnPointerExitScale();
  virtual void OnPointerDownScale();
  virtual void OnPointerUpScale();
  virtual void OnPointerClickScale();
  virtual void OnSelectScale();

  /* INTERACTIONS */
  virtual void OnInteractionsEnable();
  virtual void OnInteractionsDisable();
  virtual void EnableInteractions();
  virtual void DisableInteractions();
  virtual void SetInteractions(bool value);
  virtual bool IsInteractable() const { return interactable; }

  // Captures the image's (and sprite renderer's) sprite for up, exit and enabled.
  void OnStart() override;
  // A button shown again is not held.
  void OnCreate() override;
  void OnDestroyed() override {}
  void Bind(engine::FieldBinder& b) override;

 protected:
  // Runs the node's start step only when this is the object's one Node.
  void Start() override;
  // Hold repeat: the move handlers every physics step while held and interactable.
  void FixedUpdate() override;

 private:
  void PlayAudio(const engine::Ref<engine::AudioSource>& source);
  void Scale(const ButtonScaleParameter& p);
};

}  // namespace Quarno::Entities
