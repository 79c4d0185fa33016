// Revive: the offer to continue a lost run, with a draining countdown ring. Accepting costs a rewarded video
// ("revive"), or nothing at VIP tier 3; declining, a refused video or the ring running out leads on to the
// mission reward popup or the finish screen. Once the player has chosen, nothing else can decide.
#pragma once

#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/screens/slope_screen.h"
#include "ui/widgets/paying_button.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application::Screens {

class Revive : public SlopeScreen {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> action, action1, close;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> score, decoration, desc2;
    void Bind(engine::FieldBinder& b);
  };
  struct Audio {
    engine::Ref<engine::AudioSource> revive;
    void Bind(engine::FieldBinder& b);
  };
  struct Recipes {
    ScreenRecipe scoreText, decoration, desc2, score, action, close, rays, ring;  // entries
    LoopRecipe raysSpin;
    float countdown = 4;  // seconds the ring drains after its fade-in
    ScreenRecipe captionsOut, closeOut, actionOut;
    void Bind(engine::FieldBinder& b);
  };
  // Where the offer stands.
  enum class Offer { CLOSED, OPEN, ACCEPTED, DECLINED };

  Buttons buttons;
  Texts texts;
  engine::Ref<Node> score, decoration1, decoration2, nodeVip, nodeAd;
  Audio audio;
  Recipes recipes;
  Widgets::Payment video;  // the revive's rewarded video

  /* HANDLERS BOUND IN THE SCENE */
  void OnAction();
  void OnClose();
  Offer offer() const { return offer_; }

  bool CustomShow() override;
  bool CustomHide() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  void OnVideoResult(bool earned);
  void ReviveRun();
  void AfterReviveDeclined();
  void OnShowFirstDone();
  void OnShowSecondDone();
  void Decline();
  Widgets::PayingButton pay_;
  Offer offer_ = Offer::CLOSED;
};

}  // namespace Quarno::Application::Screens
