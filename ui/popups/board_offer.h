// BoardOffer: a board popup that offers a board action for a rewarded video (and, in some rows, a plain take):
// a bonus ball, a better bought ball, a higher merged ball, every ball one level up, a special box opened as
// five balls, a ticket. The balls it shows (what the player has and what the video gives) are its ball views.
// What each button does, what a failed video or a decline does, come from the prefab.
#pragma once

#include <string>
#include <vector>

#include "ui/popups/ball_model.h"
#include "ui/popups/board_paying_popup.h"

namespace Quarno {
class BallItem;
}

namespace Quarno::Board {
class ParkingPlace;
}

namespace Quarno::Popups {

class BoardOffer : public BoardPayingPopup {
 public:
  // A board action.
  enum class Action { NONE, BALL_BY_AD, BALL_LEVEL_ON_PLACE, UPGRADE_ALL, OPEN_BOX, TICKET };

  // One shown ball: the one the player has (ORIGINAL) or the one offered (TARGET).
  struct BallView {
    enum class Role { ORIGINAL, TARGET };
    Role role = Role::TARGET;
    engine::Ref<Node> node;              // created when the balls appear, destroyed by the closing
    BallModel model;                     // the ball in 3D, turning
    engine::Ref<Node> name, level, control, desc;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE-SET */
  struct Buttons {
    engine::Ref<Entities::Button> btnGet, btnFree;
    void Bind(engine::FieldBinder& b);
  } buttons;
  std::vector<BallView> balls;
  double ballsAfter = 0.3;           // seconds from the opening to the balls' showing
  Action take = Action::NONE;        // what btnGet does
  int takeCount = 1;                 // its amount (balls from a box)
  Action reward = Action::NONE;      // what a watched video does
  int rewardCount = 1;
  Payment takePayment{Payment::Kind::FREE, 0, "", ""};
  engine::Ref<Node> takePrice;       // shows takePayment's price (optional)
  Payment video{Payment::Kind::VIDEO, 0, "", ""};
  bool closeOnFailedVideo = true;
  bool pauseBoxesDuringVideo = false;  // no timed boxes drop while its video runs
  bool resumeBoxesOnHide = false;      // the board paused its boxes for this popup: they go on at its close
  std::string interstitialOnDecline;   // asked for when it closes without its reward ("" none)
  std::string interstitialOnClose;     // asked for at every close of a ball above `interstitialAboveLevel`
  int interstitialAboveLevel = 3;

  /* STATE */
  BallItem* originalBall = nullptr;
  BallItem* targetBall = nullptr;
  Board::ParkingPlace* place = nullptr;
  bool allowInterstitial = false;
  bool rewarded = false;  // the video's action ran in this opening

  void OnGet();
  void OnVideo();
  // The balls' nodes shown and filled.
  void ShowBalls();

  void OnShow() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  void Store(const Board::BoardPopupArgs& args, bool open) override;
  void AfterOpening() override;
  void BeforeClosing() override;
  void CleanUp() override;

 private:
  void Run(Action action, int count);
};

}  // namespace Quarno::Popups
