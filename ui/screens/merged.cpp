/*
 * Runs the merge board's screen: its buttons and hints, the flying and hamster offers, and the
 * hand that guides the player. CustomShow takes the level label from the Counter and the unlocks
 * from the saved record, then OnDestroyed tells the ParkingManager that the UI has gone. Update
 * feeds the timer that decides when the hamster comes and goes. Leaving for a run sets the
 * Counter's mode before the scene loads, because the run's screens read it there. The animations
 * are sequences on the nodes themselves, several of them running side by side.
 */
#include "ui/screens/merged.h"

#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "board/ball_show_item.h"
#include "board/gift_box.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/ball_item.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/handler_list.h"
#include "engine/app/time.h"
#include "framework/button.h"
#include "framework/math.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_rotation.h"
#include "framework/node_scale.h"
#include "framework/pool.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "ui/widgets/board_popups.h"
#include "ui/widgets/display_more.h"
#include "ui/widgets/endless_button.h"
#include "ui/widgets/merged_buy_item.h"


ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Merged);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnPlay);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnEndless);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnShop);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnSkin);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnWheel);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnBooster);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnHamster);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Merged, OnFlyBuff);

namespace Quarno::Application::Screens {

namespace {

// Points into the Controller's dao and is not owned. Null without either of them; callers then
// count levels as 0 or do nothing.
GameDataModel* Record() {
  Controller* app = Controller::Instance();
  return app && app->dao ? &app->dao->dataModel : nullptr;
}

void Make(const engine::Ref<Node>& n) {
  if (Node* node = n.Get()) node->Create(true);
}
void Drop(const engine::Ref<Node>& n) {
  if (Node* node = n.Get()) node->Destroy(true);
}
// Serves refs to other node types, such as buttons; a Ref<Node> takes the plain overload above.
// Both ignore an empty ref.
template <class T>
void Drop(const engine::Ref<T>& n) {
  if (T* node = n.Get()) node->Destroy(true);
}

bool Shown(const Node* n) { return n && n->states.create; }

// Gives the tween back, so an ease can be set inside a Sequence list.
engine::Tween Eased(engine::Tween t, engine::Ease ease) {
  t.SetEase(ease);
  return t;
}

}  // namespace

void Merged::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("shop", shop);
  b.Field("speed", speed);
  b.Field("btnSkin", btnSkin);
  b.Field("btnHamster", btnHamster);
  b.Field("btnFlyBuff", btnFlyBuff);
  b.Field("endless", endless);
  b.Field("btnStarGame", btnStarGame);
}

void Merged::Texts::Bind(engine::FieldBinder& b) {
  b.Field("level", level);
  b.Field("unlockLv", unlockLv);
}

void Merged::Layout::Bind(engine::FieldBinder& b) {
  b.Field("shopTip", shopTip);
  b.Field("flyBuffNarrowY", flyBuffNarrowY);
  b.Field("flyBuffWideY", flyBuffWideY);
  b.Field("flyBuffZ", flyBuffZ);
  b.Field("flyBuffMargin", flyBuffMargin);
  b.Field("guidePoint", guidePoint);
  b.Field("guideZ", guideZ);
}

void Merged::Bind(engine::FieldBinder& b) {
  MergedScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("showItem", showItem);
  b.Field("buyItem", buyItem);
  b.Field("displayMore", displayMore);
  b.Field("nodeWheel", nodeWheel);
  b.Field("nodeWheelTip", nodeWheelTip);
  b.Field("nodeRedShop", nodeRedShop);
  b.Field("nodeShopTip", nodeShopTip);
  b.Field("nodeHand", nodeHand);
  b.Field("nodeGuideHand", nodeGuideHand);
  b.Field("nodePark1", nodePark1);
  b.Field("nodePark2", nodePark2);
  b.Field("nodePark3", nodePark3);
  b.Field("nodeRecycle", nodeRecycle);
  b.Field("skinLight", skinLight);
  b.Field("layout", layout);
  b.Field("hamsterTimer", hamsterTimer);
}

/* SHOW AND HIDE */

bool Merged::CustomShow() {
  Create(true);
  OnShow();
  if (auto* endless = buttons.endless.Get()) endless->Create(true);
  if (Node* light = skinLight.Get()) {
    light->Create(true);
    Node_Rotation::SetRotation(light, 0, -66, 0);
  }
  if (auto* more = displayMore.Get()) more->Create(true);
  // The first hamster check falls 8 s after the show.
  hamsterTimer = 8;
  if (Node* show = showItem.Get()) {
    show->Create(true);
    // Any other kind of node is created but gets no OnShow from here.
    if (auto* item = dynamic_cast<Board::BallShowItem*>(show)) item->OnShow();
  }
  if (auto* buy = buyItem.Get()) buy->Create(true);
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->OnMergedUiShow();

  Controller* app = Controller::Instance();
  if (auto* level = texts.level.Get()) {
    // The run's level, which is a different number from the record's playerLevel that opens the
    // features below. It reads 0 with no counter.
    const int runLevel = app && app->counter ? app->counter->values.level : 0;
    level->SetText(TextFormat(Localization::GetInstance()->Translate("Level {0}"), {std::to_string(runLevel)}));
  }
  const GameDataModel* record = Record();
  const int playerLevel = record ? record->playerLevel : 0;
  if (playerLevel < GameConfig::wheelUnlockLevel) {
    Drop(nodeWheel);
  } else {
    ShowSpin();
  }
  // Level 4 and below shows no shop hint, 5 the red dot, 6 and above the moving tip, which removes
  // the dot itself.
  if (playerLevel >= 6) {
    ShowShopTip();
  } else if (playerLevel == 5) {
    ShowShopRedPoint();
  } else {
    Drop(nodeRedShop);
    Drop(nodeShopTip);
  }
  return true;
}

void Merged::OnShow() {
  MergedScreen::OnShow();
  if (auto* ads = Services::AdsManager::Ins()) ads->HideBanner();
}

bool Merged::CustomHide() {
  Drop(buttons.endless);
  Drop(buttons.btnFlyBuff);
  Drop(buttons.btnHamster);
  Drop(nodeWheelTip);
  Drop(nodeWheel);
  Drop(nodeHand);
  Drop(nodeRedShop);
  Drop(nodeShopTip);
  Drop(nodeGuideHand);
  Drop(buyItem);
  // There is no exit animation to wait for, so the hide is completed here: OnHide, then Destroy,
  // then true. skinLight is not dropped on this path; OnPlay and OnEndless do that.
  OnHide();
  Destroy(true);
  return true;
}

// Holds the clean-up that CustomHide leaves out: displayMore, the gold labels and the notice to
// the board. The labels go back to their pool before the board is told.
void Merged::OnDestroyed() {
  Drop(displayMore);
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    if (Pool* labels = board->poolTextGold.Get()) labels->RecycleAll();
    board->OnMergedUiHide();
  }
  MergedScreen::OnDestroyed();
}

/* BUTTONS */

void Merged::OnPlay() {
  Drop(skinLight);
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->EndGuide();
  Controller& app = Controller::Get();
  // Written each time, because an endless run started earlier leaves ENDLESS in the counter.
  if (app.counter) app.counter->mode = CounterMode::NORMAL;
  app.LoadScene("Application");
}

void Merged::OnEndless() {
  GameDataModel* record = Record();
  if (!record) return;
  // Without a ticket the buy popup opens and nothing is spent or loaded. With 1 ticket the count
  // drops to 0 and the run starts.
  if (record->ticketCount < 1) {
    MergedController* c = Widgets::BoardPopups::Controller(MergedScreen::Merged());
    if (c) Widgets::BoardPopups::Show(c->popups.buyTicket.Get());
    return;
  }
  record->ticketCount -= 1;
  // The spend is written before the run scene takes over, so quitting in the run keeps it.
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->Save();
  Drop(skinLight);
  Controller& app = Controller::Get();
  if (app.counter) app.counter->mode = CounterMode::ENDLESS;
  app.LoadScene("Application");
}

void Merged::OnShop() {
  Controller::Get().ChangeState(AppState::STORE);
  Hide();
}

void Merged::OnSkin() {
  Controller::Get().ChangeState(AppState::SKIN);
  Hide();
}

void Merged::OnWheel() {
  if (MergedController* c = Widgets::BoardPopups::Controller(MergedScreen::Merged()))
    if (auto* wheel = c->screens.wheel.Get()) wheel->Show();
}

void Merged::OnBooster() {
  if (MergedController* c = Widgets::BoardPopups::Controller(MergedScreen::Merged()))
    Widgets::BoardPopups::Show(c->popups.boosterLayer.Get());
}

// The board handles the tap first, then the button is removed at once, wherever it is on its
// flight.
void Merged::OnFlyBuff() {
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->OnFlyBufClicked();
  HideFlyBuff();
}

void Merged::OnHamster() {
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) board->OnHamsterClicked();
  const GameDataModel* record = Record();
  // Read after the board has handled the tap, so a use counted by that call already hides the
  // button. At 0 it stays for another try.
  if (record && record->goldBuffUseCount != 0) HideHamster();
}

/* HINTS */

void Merged::ShowShopRedPoint() { Make(nodeRedShop); }

void Merged::ShowShopTip() {
  Node* tip = nodeShopTip.Get();
  // A tip already on screen keeps its loops; starting them again would stack a second set on the
  // same node.
  if (!tip || Shown(tip)) return;
  Drop(nodeRedShop);
  tip->Create(true);
  Node_Position::SetPosition(tip, layout.shopTip);
  // Three sequences run together. This one takes 6 x 0.2 + 1.0 = 2.2 s a round, and so does the
  // move; the rotation has no pause and takes 1.6 s, so it drifts against them.
  tip->Sequence({Tweener_Scale::Scale(tip, 0.2, 0.95), Tweener_Scale::Scale(tip, 0.2, 0.7),
                 Tweener_Scale::Scale(tip, 0.2, 0.9), Tweener_Scale::Scale(tip, 0.2, 0.75),
                 Tweener_Scale::Scale(tip, 0.2, 0.95), Tweener_Scale::Scale(tip, 0.2, 0.8),
                 Tweener_Delay::Delay(tip, 1.0), Tweener_Misc::Loops(tip)});
  // Each step is undone by the next (+10 and -10, +8 and -8, +6 and -6), so the tip does not creep
  // away over many rounds. Keep the sum at zero when changing the numbers.
  tip->Sequence({Tweener_Move::MoveBy(tip, 0.2, 1, 10), Tweener_Move::MoveBy(tip, 0.2, -1, -10),
                 Tweener_Move::MoveBy(tip, 0.2, 1, 8), Tweener_Move::MoveBy(tip, 0.2, -1, -8),
                 Tweener_Move::MoveBy(tip, 0.2, 1, 6), Tweener_Move::MoveBy(tip, 0.2, -1, -6),
                 Tweener_Delay::Delay(tip, 1.0), Tweener_Misc::Loops(tip)});
  // The angles cancel in pairs as well: 20 - 20 - 17 + 17 + 14 - 14 - 10 + 10 = 0.
  tip->Sequence({Tweener_Rotate::RotateBy(tip, 0.2, 20), Tweener_Rotate::RotateBy(tip, 0.2, -20),
                 Tweener_Rotate::RotateBy(tip, 0.2, -17), Tweener_Rotate::RotateBy(tip, 0.2, 17),
                 Tweener_Rotate::RotateBy(tip, 0.2, 14), Tweener_Rotate::RotateBy(tip, 0.2, -14),
                 Tweener_Rotate::RotateBy(tip, 0.2, -10), Tweener_Rotate::RotateBy(tip, 0.2, 10),
                 Tweener_Misc::Loops(tip)});
}

// The wheel itself is created in either case; its tip needs at least one free spin in the record.
void Merged::ShowSpin() {
  Make(nodeWheel);
  const GameDataModel* record = Record();
  if (record && record->freeWheelCount >= 1) {
    Make(nodeWheelTip);
  } else {
    Drop(nodeWheelTip);
  }
}

void Merged::ShowFlyBuff() {
  auto* buff = buttons.btnFlyBuff.Get();
  MergedController* c = Widgets::BoardPopups::Controller(MergedScreen::Merged());
  if (!buff || !c) return;
  const int w = static_cast<int>(c->GetWidth());
  const float h = c->GetHeight();
  // Below 0.5 the screen counts as narrow: 1080 x 2340 gives 0.46 and takes flyBuffNarrowY, 1080 x
  // 1920 gives 0.56 and takes flyBuffWideY. A height of 0 gives 0 and so the narrow value.
  const float ratio = h > 0 ? static_cast<float>(w) / h : 0.0f;
  // A call during a flight starts it over from the left instead of adding a second one.
  buff->StopTweens(false);
  buff->Create(true);
  Node_Scale::SetScale(buff, 1);
  Node_Position::SetPosition(buff, -(w / 2) - layout.flyBuffMargin,
                             ratio < 0.5f ? layout.flyBuffNarrowY : layout.flyBuffWideY, layout.flyBuffZ);
  engine::Ref<Quarno::Entities::Button> ref(buff);
  // For w 1080 and margin m it starts at -540 - m, goes right by 1080, back by 810, pulses, then
  // goes the last 270 to where it began. The whole flight takes 23.2 s, after which the button is
  // destroyed. The divisions are in whole numbers, so a width that 4 does not divide can end a
  // unit off.
  buff->Sequence({Tweener_Move::MoveBy(buff, 10, w, 0, 0), Tweener_Move::MoveBy(buff, 7.5, -(3 * w) / 4, 0, 0),
                  Tweener_Delay::Delay(buff, 1), Tweener_Scale::Scale(buff, 0.2, 1.3),
                  Tweener_Scale::Scale(buff, 0.2, 0.9), Tweener_Scale::Scale(buff, 0.2, 1.2),
                  Tweener_Scale::Scale(buff, 0.2, 0.95), Tweener_Scale::Scale(buff, 0.2, 1.1),
                  Tweener_Scale::Scale(buff, 0.2, 1), Tweener_Delay::Delay(buff, 1),
                  Tweener_Move::MoveBy(buff, 2.5, -w / 4, 0, 0), Tweener_Misc::Finish(buff, [ref] {
                    if (auto* b = ref.Get()) b->Destroy(true);
                  })});
}

void Merged::HideFlyBuff() {
  if (auto* buff = buttons.btnFlyBuff.Get()) {
    buff->StopTweens(false);
    buff->Destroy(true);
  }
}

bool Merged::HamsterShown() const { return Shown(buttons.btnHamster.Get()); }

void Merged::ShowHamster() {
  auto* h = buttons.btnHamster.Get();
  if (!h) return;
  h->Create(true);
  Node_Color::SetFade(h, 0);
  h->Sequence({Tweener_Color::Fade(h, 0.3, 1)});
  // Grows from the scale the node has; after HideHamster that is 0.
  h->Sequence({Tweener_Scale::Scale(h, 0.3, 1)});
  // The first 0.3 s of the delay lets the entry finish. The delay belongs to the loop, so a round
  // takes 1.3 + 6 x 0.2 = 2.5 s.
  h->Sequence({Tweener_Delay::Delay(h, 1.3), Tweener_Scale::Scale(h, 0.2, 1.3), Tweener_Scale::Scale(h, 0.2, 0.8),
               Tweener_Scale::Scale(h, 0.2, 1.2), Tweener_Scale::Scale(h, 0.2, 0.9),
               Tweener_Scale::Scale(h, 0.2, 1.1), Tweener_Scale::Scale(h, 0.2, 1), Tweener_Misc::Loops(h)});
}

void Merged::HideHamster() {
  if (auto* h = buttons.btnHamster.Get()) {
    // The endless pulse has to stop first, or it would keep setting the scale against the exit.
    h->StopTweens(false);
    engine::Ref<Quarno::Entities::Button> ref(h);
    h->Sequence({Tweener_Color::Fade(h, 0.3, 0)});
    // 0.1 + 0.2 s matches the 0.3 s of the fade, so the button is destroyed when both are done.
    h->Sequence({Tweener_Scale::Scale(h, 0.1, 1.3), Tweener_Scale::Scale(h, 0.2, 0), Tweener_Misc::Finish(h, [ref] {
                   if (auto* b = ref.Get()) b->Destroy(true);
                 })});
  }
  // Set even if there is no button, so the next check is 10 to 30 s away after a tap. StepHamster
  // replaces it with 10 when it does the hiding.
  hamsterTimer = Math::Random(10.0f, 30.0f);
}

// Acts each time the timer runs out. Shown at 8 s, the hamster is checked again at 38 s: if the
// buff has been used it hides and the next check is at 48 s, otherwise it stays another 30 s.
void Merged::StepHamster(float dt) {
  hamsterTimer -= dt;
  if (hamsterTimer > 0) return;
  const GameDataModel* record = Record();
  // The timer is not set again here, so it stays below zero and the hamster appears on the first
  // Update after the player reaches level 6.
  if (!record || record->playerLevel < 6) return;
  if (HamsterShown()) {
    if (record->goldBuffUseCount >= 1) {
      HideHamster();
      hamsterTimer = 10;
    } else {
      hamsterTimer = 30;
    }
  } else {
    ShowHamster();
    hamsterTimer = 30;
  }
}

void Merged::Update() { StepHamster(engine::Time::deltaTime()); }

void Merged::ShowNodeHand() {
  Node* hand = nodeHand.Get();
  if (!hand || Shown(hand)) return;
  hand->Create(true);
  Node_Scale::SetScale(hand, 0.7, 0.7, 1);
  // Both loops last 1.7 s (0.5 + 0.1 + 0.1 + 1.0 here, 0.4 + 0.2 + 0.2 + 0.9 below), so tilt and
  // press stay in step. Change their times together.
  hand->Sequence({Tweener_Delay::Delay(hand, 0.5), Tweener_Rotate::Rotate(hand, 0.1, 20),
                  Tweener_Rotate::Rotate(hand, 0.1, 0), Tweener_Delay::Delay(hand, 1.0), Tweener_Misc::Loops(hand)});
  hand->Sequence({Tweener_Delay::Delay(hand, 0.4), Tweener_Scale::Scale(hand, 0.2, 0.5, 0.5, 1),
                  Tweener_Scale::Scale(hand, 0.2, 0.7, 0.7, 1), Tweener_Delay::Delay(hand, 0.9),
                  Tweener_Misc::Loops(hand)});
}

void Merged::HideNodeHand() { Drop(nodeHand); }

void Merged::ShowGuideStep2() {
  // The demo starts half a second later, by which time the screen may be gone; the Ref is tested
  // for that.
  engine::Ref<Merged> self(this);
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [self] {
              if (auto* s = self.Get()) s->PlayMergeDemo();
            })});
}

void Merged::PlayMergeDemo() {
  Node* hand = nodeGuideHand.Get();
  Node* from = nodePark1.Get();
  if (!hand || !from) return;
  hand->Create(true);
  // The guide steps share this hand, so a loop or demo left from another step is stopped before it
  // is placed.
  hand->StopTweens(false);
  Node_Position::SetPosition(hand, Node_Position::GetPosition(from));
  hand->transform()->SetSiblingIndex(100);
  // The demo drags the first ball onto the second when that one is of level 1, else onto the third place.
  Node* target = nodePark3.Get();
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    // Places count from 0, so index 1 is the second place, the one nodePark2 marks.
    Board::ParkingPlace* second = board->GetPlace(1);
    Board::Plane* ball = second ? second->GetPlane() : nullptr;
    if (ball && ball->Level() == 1) target = nodePark2.Get();
  }
  if (!target) return;
  const engine::Vector3 start = Node_Position::GetPosition(from);
  const engine::Vector3 to = Node_Position::GetPosition(target);
  engine::Ref<Node> ref(hand);
  // One pass waits, tilts, drags, straightens and waits for 1.1 s in all; two passes take 2.2 s.
  for (int pass = 0; pass < 2; ++pass) {
    Tweener_Delay::Delay(hand, 0.3);
    Tweener_Rotate::Rotate(hand, 0.1, 4);
    Tweener_Move::Move(hand, 0.3, to.x, to.y, layout.guideZ);
    Tweener_Rotate::Rotate(hand, 0.1, 0);
    Tweener_Delay::Delay(hand, 0.3);
    // A move of 0 s puts the hand back on the first ball at once, so the way back does not look
    // like a second drag.
    Tweener_Move::Move(hand, 0, start.x, start.y, start.z);
  }
  Tweener_Misc::Finish(hand, [ref] {
    if (Node* h = ref.Get()) h->Destroy(true);
  });
  // Plays the tweens queued on the hand above as one sequence, with the Finish that destroys it at
  // the end.
  hand->Sequence();
}

// Sends the hand to the target plus layout.guidePoint: a target at (200, -600) and a point of (40,
// -30) give (240, -630). With loop it stays and keeps tapping; without, it taps once and is
// destroyed after 3.7 s.
void Merged::PointGuideHand(Node* target, bool loop) {
  Node* hand = nodeGuideHand.Get();
  if (!hand || !target) return;
  hand->Create(true);
  hand->StopTweens(false);
  // A tap stopped midway would leave the hand tilted.
  Node_Rotation::SetRotationZ(hand, 0);
  const engine::Vector3 at = Node_Position::GetPosition(target);
  const float x = at.x + layout.guidePoint.x, y = at.y + layout.guidePoint.y;
  engine::Ref<Node> ref(hand);
  if (loop) {
    // The glide has a sequence of its own, so the loop repeats just the tap. The loop's opening
    // 0.5 s delay covers the time of the glide.
    hand->Sequence({Tweener_Move::Move(hand, 0.5, x, y, layout.guideZ)});
    hand->Sequence({Tweener_Delay::Delay(hand, 0.5), Tweener_Rotate::Rotate(hand, 0.1, 4),
                    Tweener_Rotate::Rotate(hand, 0.1, 0), Tweener_Delay::Delay(hand, 3), Tweener_Misc::Loops(hand)});
  } else {
    hand->Sequence({Tweener_Move::Move(hand, 0.5, x, y, layout.guideZ), Tweener_Rotate::Rotate(hand, 0.1, 4),
                    Tweener_Rotate::Rotate(hand, 0.1, 0), Tweener_Delay::Delay(hand, 3),
                    Tweener_Misc::Finish(hand, [ref] {
                      if (Node* h = ref.Get()) h->Destroy(true);
                    })});
  }
}

void Merged::ShowGuideStep3() { PointGuideHand(buttons.btnSkin.Get(), false); }

void Merged::ShowGuideStep4() { PointGuideHand(buttons.btnStarGame.Get(), true); }

// Scales to fixed sizes, 1.2 here and 1 in ResetRecycle, so repeated calls do not make the bin
// grow further.
void Merged::NoticeRecycle() {
  if (Node* bin = nodeRecycle.Get())
    bin->Sequence({Eased(Tweener_Scale::Scale(bin, 0.3, 1.2), engine::Ease::InSine)});
}

void Merged::ResetRecycle() {
  if (Node* bin = nodeRecycle.Get())
    bin->Sequence({Eased(Tweener_Scale::Scale(bin, 0.5, 1), engine::Ease::OutSine)});
}

void Merged::ShowBuyGoldButton(bool animate) {
  if (auto* more = displayMore.Get()) more->ShowBuyGoldButton(animate);
}

void Merged::OnTicketChange() {
  if (auto* endless = buttons.endless.Get()) endless->OnUpdateData();
}

}  // namespace Quarno::Application::Screens
