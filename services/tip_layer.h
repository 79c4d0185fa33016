// The tip layer: a toast that fades and slides in with a text, holds, and fades out by itself 2.5 s after it was
// shown; its close button fades it out in 0.3 s.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Quarno::Services {

// The view component of the prefab at "Common/TipLayer".
class TipLayer : public engine::Behaviour {
 public:
  static constexpr const char* Path = "Common/TipLayer";

  /* EDITOR-SET */
  engine::Ref<engine::Text> txtTip;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::CanvasGroup> canvasGroup;  // fades the whole layer

  void Show(const std::string& text);
  // Shows `text`: fade in 0.6 s, hold 1.2 s, fade out 0.2 s, gone 0.5 s later; meanwhile it slides up from
  // (0, -500) to (0, 0) and on to (0, 50).
  void ShowTip(const std::string& text);
  // Fades out over 0.3 s, then deactivates the layer.
  void HideTip();

  void Bind(engine::FieldBinder& b) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void StopTweens();
  engine::Sequence fade_;
  engine::Sequence move_;
  engine::Tween hide_;
};

}  // namespace Quarno::Services
