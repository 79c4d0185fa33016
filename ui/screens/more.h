// More: the run scene's settings screen over the finish screen: sound, music and vibration switches, a close
// button and the social links.
#pragma once

#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/screens/slope_screen.h"
#include "ui/widgets/switch_button.h"

namespace Quarno::Application::Screens {

class More : public SlopeScreen {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> close;
    engine::Ref<Widgets::SwitchButton> sound, music, vibration;
    engine::Ref<Quarno::Entities::Button> extra1, extra2;  // always hidden
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> title, sound, music, vibration;
    void Bind(engine::FieldBinder& b);
  };
  struct Recipes {
    ScreenRecipe background, decoration, title, close, backgroundOut;
    float interstitialChance = 20;  // percent of closes that show the "more" interstitial
    void Bind(engine::FieldBinder& b);
  };
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> decoration1, background;
  Recipes recipes;

  /* HANDLERS BOUND IN THE SCENE */
  void OnClose();
  void OnSound();
  void OnMusic();
  void OnVibration();
  void OnFacebook();
  void OnInstagram() { OnFacebook(); }
  void OnTwitter() { OnFacebook(); }
  void OnMediations();
  // The three switches as the stored settings are, without animation.
  void UpdateButtons();

  bool CustomShow() override;
  bool CustomHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  bool closing_ = false;
};

}  // namespace Quarno::Application::Screens
