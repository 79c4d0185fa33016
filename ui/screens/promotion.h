// Promotion: the run scene's full-screen seven-day calendar: seven day cells, a button that doubles today's
// reward for a rewarded video and a close button. The day moves on at most once a day; a gap of more than two
// days starts the week again.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "ui/screens/screen_recipe.h"
#include "ui/screens/slope_screen.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Entities {
class Button;
class Text;
}  // namespace Quarno::Entities

namespace Quarno::Application::Widgets {
class DisplayPromotionElement;
}

namespace Quarno::Application::Screens {

class Promotion : public SlopeScreen {
 public:
  static constexpr const char* timeKey = "promotion.time";
  static constexpr const char* indexKey = "promotion.index";
  static constexpr int days = 7;

  struct Buttons {
    engine::Ref<Quarno::Entities::Button> close, btnDouble;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE */
  Buttons buttons;
  engine::Ref<Node> background;
  std::vector<engine::Ref<Widgets::DisplayPromotionElement>> elements;
  ScreenRecipe doubleIn;   // the double button's entry
  ScreenRecipe closeIn;    // the close button's entry after a claim
  ScreenRecipe closeOut;   // the close button's exit
  Widgets::Payment video;  // the double button's video

  /* RUN-TIME */
  int index = 0;  // the day shown, 1 to 7

  void OnClick();
  void OnDouble();
  void OnVideoResult(bool earned);
  void OnComplete();
  void OnClose() {}
  // More than 24 hours since the calendar last moved on.
  static bool State();
  int GetIndex() const { return index; }
  // Moves the calendar on when a day has passed; returns the day.
  static int AdvanceDay();

  bool CustomShow() override;
  bool CustomHide() override;
  void OnShow() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  Widgets::PayingButton videoPay_;
};

}  // namespace Quarno::Application::Screens
