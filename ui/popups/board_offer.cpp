/*
 * Runs an offer from the board's arguments to its reward. Store keeps the balls and the place,
 * OnShow clears the reward mark, and AfterOpening hides the ball views until ShowBalls fills them
 * after a delay. A tap enters OnGet or OnVideo, which pay through the base class; a successful
 * result settles the opening, runs the configured action and closes. BeforeClosing and CleanUp
 * then read the stored ball and the reward mark to choose interstitials.
 */
#include "ui/popups/board_offer.h"

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/ball_item.h"
#include "data/game_data_model.h"
#include "data/localization.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "ui/screens/merged.h"

namespace Quarno::Popups {

void BoardOffer::BallView::Bind(engine::FieldBinder& b) {
  b.Enum("role", role, {"ORIGINAL", "TARGET"});
  b.Field("node", node);
  b.Field("model", model);
  b.Field("name", name);
  b.Field("level", level);
  b.Field("control", control);
  b.Field("desc", desc);
}

void BoardOffer::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("btnGet", btnGet);
  b.Field("btnFree", btnFree);
}

void BoardOffer::Bind(engine::FieldBinder& b) {
  BoardPayingPopup::Bind(b);
  // The names stand in the order of the Action enumerators; take and reward share this one list,
  // so a new action needs its name at the same position.
  static const std::initializer_list<const char*> actions = {"NONE",    "BALL_BY_AD", "BALL_LEVEL_ON_PLACE",
                                                             "UPGRADE_ALL", "OPEN_BOX", "TICKET"};
  b.Field("buttons", buttons);
  b.Field("balls", balls);
  b.Field("ballsAfter", ballsAfter);
  b.Enum("take", take, actions);
  b.Field("takeCount", takeCount);
  b.Enum("reward", reward, actions);
  b.Field("rewardCount", rewardCount);
  b.Field("takePayment", takePayment);
  b.Field("takePrice", takePrice);
  b.Field("video", video);
  b.Field("closeOnFailedVideo", closeOnFailedVideo);
  b.Field("pauseBoxesDuringVideo", pauseBoxesDuringVideo);
  b.Field("resumeBoxesOnHide", resumeBoxesOnHide);
  b.Field("interstitialOnDecline", interstitialOnDecline);
  b.Field("interstitialOnClose", interstitialOnClose);
  b.Field("interstitialAboveLevel", interstitialAboveLevel);
}

void BoardOffer::Store(const Board::BoardPopupArgs& args, bool) {
  originalBall = args.ball;
  // Without an offered ball the target is the player's own ball, so TARGET views and ball actions
  // still have one to use.
  targetBall = args.offer ? args.offer : args.ball;
  place = args.place;
  allowInterstitial = args.flag;
}

void BoardOffer::OnShow() {
  BoardPayingPopup::OnShow();
  rewarded = false;
  SetText(takePrice.Get(), std::to_string(takePayment.price));
}

void BoardOffer::AfterOpening() {
  // Views are hidden first so that no unfilled ball shows during the ballsAfter delay.
  for (auto& v : balls)
    if (Node* n = v.node.Get()) n->Destroy(true);
  if (balls.empty()) return;
  Sequence({Tweener_Delay::Delay(this, ballsAfter), Tweener_Misc::Finish(this, [this] { ShowBalls(); })});
}

void BoardOffer::ShowBalls() {
  for (auto& v : balls) {
    const BallItem* b = v.role == BallView::Role::ORIGINAL ? originalBall : targetBall;
    // A role without a ball leaves its view hidden, as AfterOpening put it.
    if (!b) continue;
    if (Node* n = v.node.Get()) n->Create(true);
    v.model.Look(*b);
    v.model.Turn();
    const Localization* texts = Localization::GetInstance();
    SetText(v.name.Get(), texts->Translate(b->name));
    SetText(v.level.Get(), "LV." + std::to_string(b->level));
    SetText(v.desc.Get(), texts->Translate(b->desc));
    std::string control = texts->Translate("Control +{0}%");
    // Replaces the three characters of "{0}": a control of 12 gives "Control +12%". A translation
    // without the placeholder is shown unchanged.
    if (auto at = control.find("{0}"); at != std::string::npos) control.replace(at, 3, std::to_string(b->control));
    SetText(v.control.Get(), control);
  }
}

void BoardOffer::OnGet() {
  // Paying covers both buttons, so a running video also blocks this take.
  if (!IsShown() || Settled() || Paying() || take == Action::NONE) return;
  Pay(buttons.btnGet.Get(), takePayment, [this](bool paid) {
    if (!paid) {
      if (takePayment.kind == Payment::Kind::DIAMONDS) Toast(Board::NOTENOUGHDIAMOND);
      return;
    }
    Settle();
    Run(take, takeCount);
    OnClose();
  });
}

void BoardOffer::OnVideo() {
  if (!IsShown() || Settled() || Paying() || reward == Action::NONE) return;
  Board::ParkingManager* p = Parking();
  // Boxes are held before the payment starts; the callback releases them before it looks at the
  // result, so a failed video resumes them too.
  if (pauseBoxesDuringVideo && p) p->inUpdateBoxAd = true;
  Pay(buttons.btnFree.Get(), video, [this](bool earned) {
    if (pauseBoxesDuringVideo)
      if (Board::ParkingManager* board = Parking()) board->inUpdateBoxAd = false;
    if (!earned) {
      if (closeOnFailedVideo) CloseAfterShake();
      return;
    }
    Settle();
    // Must be set before OnClose, because CleanUp takes a false value for a decline and asks for
    // the interstitial.
    rewarded = true;
    Run(reward, rewardCount);
    OnClose();
  });
}

// Actions that need a ball or a place do nothing when it is null. Every case but NONE leaves the
// switch by break and so reaches the board save at the end.
void BoardOffer::Run(Action action, int count) {
  Board::ParkingManager* p = Parking();
  if (!p) return;
  switch (action) {
    case Action::NONE: return;
    case Action::BALL_BY_AD:
      if (targetBall) p->BuyNewBallByAd(targetBall->level);
      break;
    case Action::BALL_LEVEL_ON_PLACE:
      if (targetBall && place) p->GetNewBallLevel(place, targetBall->level);
      break;
    case Action::UPGRADE_ALL: p->UpgradeAllBall(); break;
    case Action::OPEN_BOX:
      if (place) p->OpenSpcBox(place, count);
      break;
    case Action::TICKET:
      p->Model().ticketCount += count;
      p->Save();
      if (Application::MergedController* c = controller.Get())
        if (auto* screen = dynamic_cast<Application::Screens::Merged*>(c->screens.mergedLayer.Get()))
          screen->OnTicketChange();
      break;
  }
  Application::Saves::BoardSoon();
}

void BoardOffer::BeforeClosing() {
  auto* ads = Services::AdsManager::Ins();
  // The comparison is strict: with the default limit of 3, a level 3 ball asks for nothing and a
  // level 4 ball does.
  if (ads && !interstitialOnClose.empty() && allowInterstitial && originalBall &&
      originalBall->level > interstitialAboveLevel)
    ads->ShowInterstitial(interstitialOnClose, nullptr);
  for (auto& v : balls)
    if (Node* n = v.node.Get()) n->Destroy(true);
}

void BoardOffer::CleanUp() {
  // Independent of the video's own pause: this releases boxes that were already held when the
  // popup opened.
  if (resumeBoxesOnHide)
    if (Board::ParkingManager* p = Parking()) p->inUpdateBoxAd = false;
  if (!rewarded && !interstitialOnDecline.empty())
    if (auto* ads = Services::AdsManager::Ins()) ads->ShowInterstitial(interstitialOnDecline, nullptr);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::BoardOffer);
ENGINE_REGISTER_METHOD(Quarno::Popups::BoardOffer, OnGet);
ENGINE_REGISTER_METHOD(Quarno::Popups::BoardOffer, OnVideo);

}  // namespace Quarno::Popups
