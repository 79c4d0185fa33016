// PromotionLayer: the board's seven-day check-in calendar. Its day cells do the claiming; the popup offers
// today's reward as it is or doubled by a rewarded video, and shows the taken mark once today is taken.
#pragma once

#include <vector>

#include "ui/popups/board_paying_popup.h"

namespace Quarno::Application::Widgets {
class DisplayPromotionElement;
}

namespace Quarno::Popups {

class PromotionLayer : public BoardPayingPopup {
 public:
  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Entities::Button> btnGet, btnFree;
    void Bind(engine::FieldBinder& b);
  } buttons;
  engine::Ref<Node> nodeHasCheckIn;  // shown once today is taken
  std::vector<engine::Ref<Application::Widgets::DisplayPromotionElement>> elements;  // the seven days
  Payment video{Payment::Kind::VIDEO, 0, "", ""};

  /* STATE */
  int index = -1;  // the day taken last

  void OnGet();
  void OnVideo();
  // A day cell took its day (days 1 to 6).
  void OnCheckIn() { Refresh(); }
  void Refresh();

  void OnClose() override;
  void OnShow() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void BeforeOpening() override;
  void AfterOpening() override { Refresh(); }

 private:
  // Runs the click of today's cell (doubled or not).
  void TakeToday(bool doubled);
  bool closing_ = false;
};

}  // namespace Quarno::Popups
