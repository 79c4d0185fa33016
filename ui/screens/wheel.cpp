/*
 * Runs the wheel screen from payment to prize. CustomShow refills the free spin, starts the
 * countdown and raises the board's popup layer count, which OnHide lowers again. OnAction1 takes
 * diamonds, while OnAction2 uses the free spin or a video; both then go through StartSpin, which
 * locks the buttons and hands the wheel a callback. That callback reaches OnWheelResult, which
 * applies the prize and unlocks the buttons if the screen is still up. The free count and its next
 * refill time live in the saved data model, so changes to them are followed by a save request.
 */
#include "ui/screens/wheel.h"

#include <algorithm>
#include <string>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/parking_manager.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/handler_list.h"
#include "engine/core/registry.h"
#include "framework/button.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/text.h"
#include "framework/times.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"
#include "services/um_constants.h"
#include "ui/widgets/board_popups.h"
#include "ui/widgets/display_currency.h"
#include "ui/widgets/display_wheel.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Wheel);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Wheel, OnAction1);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Wheel, OnAction2);
ENGINE_REGISTER_METHOD(Quarno::Application::Screens::Wheel, OnClose);

namespace Quarno::Application::Screens {

using Widgets::WheelRewardType;

namespace {

// Points into the live data model, so a write through it changes the game's record at once; it is
// null without an application controller or its dao.
GameDataModel* Record() {
  Controller* app = Controller::Instance();
  return app && app->dao ? &app->dao->dataModel : nullptr;
}

// Interactivity is set only on a shown button; a hidden one gets it when it is next shown.
void SetButton(Quarno::Entities::Button* b, bool shown, bool interactive) {
  if (!b) return;
  if (shown) {
    b->Create(true);
    b->SetInteractions(interactive);
  } else {
    b->Destroy(true);
  }
}

}  // namespace

void Wheel::Buttons::Bind(engine::FieldBinder& b) {
  b.Field("close", close);
  b.Field("action1", action1);
  b.Field("action2", action2);
  b.Field("btnFree", btnFree);
}

void Wheel::Texts::Bind(engine::FieldBinder& b) {
  b.Field("title", title);
  b.Field("txtFreeCount", txtFreeCount);
  b.Field("txtTime", txtTime);
}

void Wheel::Bind(engine::FieldBinder& b) {
  MergedScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("background", background);
  b.Field("rootNode", rootNode);
  b.Field("wheel", wheel);
  b.Field("diamondPrice", diamondPrice);
  b.Field("video", video);
}

// Sets the count to 1 instead of adding, so spins do not pile up: after 20 hours away there is
// still one, and the next is due 8 hours from now, not from the old deadline. A deadline equal to
// the present time has not passed yet.
bool Wheel::RefillFreeSpin() {
  GameDataModel* record = Record();
  if (!record || record->nextWheelCountRecove >= Times::Now()) return false;
  record->freeWheelCount = 1;
  record->nextWheelCountRecove = Times::Now() + Times::Hours(refillHours);
  Saves::BoardSoon();
  return true;
}

// Gives 0 without a record, which the countdown treats as a passed deadline.
int Wheel::GetNextTime() const {
  const GameDataModel* record = Record();
  return record ? record->nextWheelCountRecove : 0;
}

bool Wheel::Spinning() const {
  const auto* w = wheel.Get();
  return w && w->Spinning();
}

void Wheel::UpdateFreeCount() {
  const GameDataModel* record = Record();
  if (auto* t = texts.txtFreeCount.Get()) {
    t->Create(true);
    t->SetText(TextFormat(Localization::GetInstance()->Translate("FREE COUNT({0}/{1})"),
                          {std::to_string(record ? record->freeWheelCount : 0), "1"}));
  }
}

// Runs on every Update, so the text is rebuilt only when the number of seconds left changes. With
// 3661 seconds left it reads 01:01:01.
void Wheel::UpdateTime() {
  auto* t = texts.txtTime.Get();
  if (!t) return;
  const int next = GetNextTime();
  const int left = std::max(0, next - Times::Now());
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  // A passed deadline reads 00:00:00 until the next show grants the spin.
  const int deadline = Times::Now() + left;
  t->SetText(TextFormat("{0} {1}:{2}:{3}", {Localization::GetInstance()->Translate("NEXT SPIN IN"),
                                           Times::Decorate(Times::HoursLeft(deadline)),
                                           Times::Decorate(Times::MinutesLeft(deadline)),
                                           Times::Decorate(Times::SecondsLeft(deadline))}));
}

bool Wheel::CustomShow() {
  Create(true);
  // A gold prize still in flight from an earlier show keeps its value until its coins land.
  if (Node* bg = background.Get()) {
    bg->Create(true);
    Node_Color::SetFade(bg, 0);
  }
  // The refill comes before the count, the countdown and the buttons, since all three read what it
  // may change.
  RefillFreeSpin();
  UpdateFreeCount();
  // The seconds left are never negative, so -1 forces the text to be written on this show.
  shownSeconds_ = -1;
  UpdateTime();
  // The layer counts from the first moment the wheel is up, so a close during the fade cannot unbalance it.
  if (!countedLayer_) {
    if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
      board->popLayerNum += 1;
      countedLayer_ = true;
    }
  }
  engine::Ref<Wheel> self(this);
  if (Node* bg = background.Get()) {
    bg->Sequence({Tweener_Color::Fade(bg, 0.2, 0.75), Tweener_Misc::Finish(bg, [self] {
                    // The screen may be closed or destroyed during the fade; OnShow must not run
                    // then.
                    if (auto* s = self.Get(); s && s->states.create) s->OnShow();
                  })});
  } else {
    OnShow();
  }
  if (Node* root = rootNode.Get()) {
    // The panel starts 300 above its place and moves by -300 to end at 0. The move is relative, so
    // older tweens are stopped before the start position is set.
    root->StopTweens(false);
    Node_Color::SetFade(root, 0);
    Node_Position::SetPosition(root, 0, 300, 0);
    auto m = Tweener_Move::MoveBy(root, 0.3, 0, -300, 0);
    m.SetEase(engine::Ease::InElastic, 0, 0.6f);
    root->Sequence({m});
    auto f = Tweener_Color::Fade(root, 0.3, 1);
    f.SetEase(engine::Ease::InElastic, 0, 0.6f);
    // Move and fade are separate sequences so that they run together.
    root->Sequence({f});
  }
  // A spin still running keeps the buttons locked; its result unlocks them.
  if (Spinning()) {
    LockButtons();
  } else {
    ShowSpinButtons();
  }
  return true;
}

void Wheel::OnShow() {
  MergedScreen::OnShow();
  if (auto* ads = Services::AdsManager::Ins()) ads->AfEvent(Services::UMConstants::screenWheel, "1");
}

void Wheel::OnHide() {
  // Hidden during a spin (a scene change): the prize already paid for still lands.
  if (auto* w = wheel.Get()) w->Finish();
  // The flag pairs each raise with one lowering, so repeated shows count once and a second hide
  // takes nothing off.
  if (countedLayer_) {
    countedLayer_ = false;
    if (Board::ParkingManager* board = Board::ParkingManager::Instance())
      board->popLayerNum = std::max(0, board->popLayerNum - 1);
  }
  MergedScreen::OnHide();
}

void Wheel::Update() { UpdateTime(); }

// The free and the video button exclude each other: a count of 1 shows btnFree, a count of 0 or no
// record shows action2. The diamond button's visibility is left alone.
void Wheel::ShowSpinButtons() {
  const GameDataModel* record = Record();
  const bool free = record && record->freeWheelCount > 0;
  SetButton(buttons.close.Get(), true, true);
  SetButton(buttons.btnFree.Get(), free, true);
  SetButton(buttons.action2.Get(), !free, true);
  if (auto* b = buttons.action1.Get()) b->SetInteractions(true);
}

void Wheel::LockButtons() {
  for (auto* b : {buttons.close.Get(), buttons.action1.Get(), buttons.action2.Get(), buttons.btnFree.Get()})
    if (b) b->SetInteractions(false);
}

// Expects the spin to be paid for already. The callback holds a reference that is checked on
// landing, as the screen may be gone by then.
void Wheel::StartSpin() {
  LockButtons();
  engine::Ref<Wheel> self(this);
  auto land = [self](WheelRewardType type, int parameter) {
    if (auto* s = self.Get()) s->OnWheelResult(type, parameter);
  };
  if (auto* w = wheel.Get()) {
    w->OnAction(land);
  } else {
    // With no wheel to turn, an empty result unlocks the buttons again.
    OnWheelResult(WheelRewardType::NONE, 0);
  }
}

// Spends a free spin first, so the video is requested only at a count of 0. The busy check stops a
// second request while one is running.
void Wheel::OnAction2() {
  if (Spinning() || videoPay_.busy()) return;
  GameDataModel* record = Record();
  if (!record) return;
  if (record->freeWheelCount >= 1) {
    record->freeWheelCount -= 1;
    // The free spin's use is written soon, so a kill does not give it back.
    Saves::BoardSoon();
    UpdateFreeCount();
    StartSpin();
    return;
  }
  videoPay_.button = buttons.action2;
  // Works on a copy, so the scene's payment settings stay as they were; only an empty placement or
  // report name is filled in.
  Widgets::Payment pay = video;
  pay.kind = Widgets::Payment::Kind::VIDEO;
  if (pay.placement.empty()) pay.placement = "spin";
  if (pay.report.empty()) pay.report = "wheel";
  engine::Ref<Wheel> self(this);
  videoPay_.Pay(pay, [self](bool earned) {
    auto* s = self.Get();
    // The spin starts only if the video was earned and the screen is still up.
    if (!s || !earned || !s->states.create) return;
    s->UpdateFreeCount();
    s->StartSpin();
  });
}

// The price is taken and a save requested before the wheel turns.
void Wheel::OnAction1() {
  if (Spinning()) return;
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  if (!board || !board->CheckEnoughDiamond(diamondPrice)) return;
  board->SubDiamond(diamondPrice);
  Saves::BoardSoon();
  StartSpin();
}

void Wheel::OnClose() {
  if (Spinning()) return;
  Hide();
}

// Pays everything pending at once: if both gold prizes are in flight, 14400 + 86400 = 100800 is
// used by the first landing, and the second finds 0 and returns.
void Wheel::AddWheelGold() {
  if (pendingProfitSeconds <= 0) return;
  if (Board::ParkingManager* board = Board::ParkingManager::Instance()) {
    board->AddGold(pendingProfitSeconds * board->ProfitPerSecond() * 60);
    Saves::BoardSoon();
  }
  pendingProfitSeconds = 0;
}

// The second argument is ignored; prize sizes come from the class constants.
void Wheel::OnWheelResult(WheelRewardType type, int) {
  Board::ParkingManager* board = Board::ParkingManager::Instance();
  MergedController* c = Widgets::BoardPopups::Controller(MergedScreen::Merged());
  switch (type) {
    case WheelRewardType::Profit4H:
    case WheelRewardType::Profit24: {
      pendingProfitSeconds += type == WheelRewardType::Profit4H ? profit4hSeconds : profit24Seconds;
      engine::Ref<Wheel> self(this);
      auto done = [self] {
        if (auto* s = self.Get()) s->AddWheelGold();
      };
      auto* bar = c ? dynamic_cast<Widgets::DisplayCurrency*>(c->displayCurrency.Get()) : nullptr;
      if (bar) {
        bar->ShowAddGoldBuff(wheel.Get(), 0, 0, 0, done);
      } else {
        // Without a currency bar there are no coins to wait for, so the gold is added immediately.
        done();
      }
      break;
    }
    case WheelRewardType::Speed2x:
      if (board) board->UseSpeedBuff(speedSeconds);
      Widgets::BoardPopups::WheelBox(c, Widgets::BoardPopups::SPEED);
      break;
    case WheelRewardType::Booster5x:
      if (board) board->UseDoubleBuff(goldSeconds);
      Saves::BoardSoon();
      Widgets::BoardPopups::WheelBox(c, Widgets::BoardPopups::PROFIT);
      break;
    case WheelRewardType::Diamond:
      // DiamondReward sees to the crediting itself; adding diamonds here too would pay twice.
      Widgets::BoardPopups::DiamondReward(c, diamondPrize);
      break;
    case WheelRewardType::Balls4:
      if (board) board->AddWheelBalls();
      Saves::BoardSoon();
      Widgets::BoardPopups::WheelBox(c, Widgets::BoardPopups::BALLS);
      break;
    case WheelRewardType::NONE:
      break;
  }
  // Showing the buttons calls Create on them, so this is skipped once the screen is hidden.
  if (states.create) ShowSpinButtons();
}

}  // namespace Quarno::Application::Screens
