// ParkingManager: gift boxes, experience and player levels, upgrade-all, the seven-day check-in, the daily task
// reset, the first-run guide, the board screen's show and hide, and offline income.
#include <algorithm>
#include <cmath>

#include "app/merged_controller.h"
#include "app/saves.h"
#include "board/board_util.h"
#include "board/gift_box.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "data/app_context.h"
#include "data/box_item.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/task_biz.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "framework/math.h"
#include "framework/pool.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_families.h"

namespace Quarno::Board {

/* BOXES */

void ParkingManager::BoxTimers(float dt) {
  GameDataModel& m = Model();
  boxTimer -= dt;
  if (boxTimer <= 0) {
    // The timer restarts before the conditions are checked, so a full board or a running box ad
    // skips this box rather than delaying it.
    boxTimer = Math::Random(25.0f, 30.0f);
    if (m.playerLevel > 1 && !inUpdateBoxAd)
      if (ParkingPlace* place = GetEmptyPlace())
        SpawnABox(Math::Probably(30), place, curBox ? curBox->PickLevel() : 1);
  }
  // Boxes owed from OpenSpcBox are paid out at one per call at most, whenever a place is free, and
  // without waiting for the timer. The place is looked up again because the timed box above may
  // just have taken one.
  if (pendingBoxes > 0)
    if (ParkingPlace* place = GetEmptyPlace()) {
      --pendingBoxes;
      // The reduced count is stored as the box is handed out, so a restart doesn't hand it out
      // again.
      StorePendingBoxes();
      SpawnABox(Math::Probably(5), place, curBox ? curBox->PickLevel() : 1);
    }
}

void ParkingManager::StorePendingBoxes() {
  // The write is skipped when storage already holds this count, and a missing key counts as zero.
  // Callers can therefore call this after any step, even one that added nothing.
  if (Storage::GetInt(pendingBoxesKey, 0) == pendingBoxes) return;
  Storage::SetInt(pendingBoxesKey, pendingBoxes);
  Application::Saves::PrefsSoon();
}

GiftBox* ParkingManager::SpawnABox(bool big, ParkingPlace* place, int level) {
  if (!place) return nullptr;
  Pool* pool = big ? poolBigBox.Get() : poolSmallBox.Get();
  auto* box = pool ? dynamic_cast<GiftBox*>(pool->Create()) : nullptr;
  if (!box) return nullptr;
  box->big = big;
  box->level = level;
  box->gameObject()->transform()->SetParent(nodeParent ? nodeParent->gameObject()->transform() : nullptr, false);
  box->parkingPlace = place;
  // A place with a ball can't take a box. The box made above is given back and null returned,
  // leaving the place and its record untouched.
  if (place->plane) {
    DestroyBox(box);
    return nullptr;
  }
  // The place takes the box before the fall starts, so it already counts as holding one during the
  // 0.3 s in the air.
  place->giftBox = box;
  const engine::Vector3 at = place->BoardPosition();
  // 0.6 of the screen's height above the place, in board units (the screen's pixels at the board's scale).
  engine::Canvas* canvas = nodeParent ? nodeParent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  // A missing canvas or a scale of zero counts as 1, which avoids dividing by zero. With a height
  // of 1920 and a scale of 1.5, the box starts 0.6 x 1920 / 1.5 = 768 units above its place.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const float drop = 0.6f * static_cast<float>(engine::Input::screenHeight()) / scale;
  SetBoardPosition(box, at + engine::Vector3(static_cast<float>(Math::Random(0, 200) - 100), drop, 0));
  box->gameObject()->transform()->SetLocalScale(engine::Vector3(1));
  engine::Ref<ParkingPlace> placeRef(place);
  engine::Ref<GiftBox> boxRef(box);
  box->Sequence({Tweener_Move::Move(box, 0.3, at.x, at.y, at.z).SetEase(engine::Ease::OutSine),
                 Tweener_Misc::Finish(box, [this, placeRef, boxRef] {
                   ParkingPlace* p = placeRef.Get();
                   GiftBox* b = boxRef.Get();
                   // Either object may be gone by the time the fall ends, so both are looked up
                   // through their references again.
                   if (!p || !b) return;
                   SetBoardPosition(b, p->BoardPosition());
                   p->OnShow();
                   if (OnBoardState()) PlaySound(audioDropBox.Get());
                 })});
  // The record shares one number per place between balls and boxes: 100 marks a small box and 101
  // a big one, and ball levels have to stay below those. The box's own level isn't part of the
  // record.
  Model().plantLvs[place->index] = big ? 101 : 100;
  SaveSoon();
  return box;
}

void ParkingManager::DestroyBox(GiftBox* box) {
  if (!box) return;
  box->StopTweens();
  box->Destroy(true);
}

void ParkingManager::OpenGiftBox(ParkingPlace* place) {
  GiftBox* box = place ? place->giftBox.Get() : nullptr;
  if (!box) return;
  // The level is read before the box is destroyed, and the place lets go of the box before
  // PlaceBall puts the ball there. PlaceBall then replaces the box's mark in the record with the
  // ball's level.
  const int level = std::clamp(box->level, 1, maxBoxBallLevel);
  place->giftBox = nullptr;
  DestroyBox(box);
  Pop(PlaceBall(level, place), true);
  PlayMergeParticles(place);
}

void ParkingManager::ShowOpenSpcGiftBox(ParkingPlace* place) {
  BoardPopupArgs a;
  a.place = place;
  if (auto* c = controller.Get()) ShowPopup(c->popups.openBox.Get(), a);
}

// Opens a box for one ball, or for n of 2 or more for a ball one level higher plus up to four of
// the same kind. For a level 6 box with n = 2 and two free places, three level 7 balls appear and
// two boxes become pending.
void ParkingManager::OpenSpcBox(ParkingPlace* place, int n) {
  GiftBox* box = place ? place->giftBox.Get() : nullptr;
  if (!box) return;
  int level = box->level;
  // A box without a valid level takes the current box row's first level. This comes before the
  // bonus step, so a box of level 0 with a level1 of 3 and n = 2 gives level 4.
  if (level < 1) level = curBox ? curBox->level1 : 1;
  if (n > 1) ++level;
  level = std::clamp(level, 1, maxBoxBallLevel);
  place->giftBox = nullptr;
  DestroyBox(box);
  Pop(PlaceBall(level, place), true);
  PlayMergeParticles(place);
  if (n >= 2) {
    int missing = 0;
    for (int i = 0; i < 4; ++i) {
      if (ParkingPlace* empty = GetEmptyPlace())
        Pop(PlaceBall(level, empty), false);
      else
        ++missing;
    }
    // Balls that found no place are owed as gift boxes, which BoxTimers drops later. Those boxes
    // pick their own level, so the level computed here isn't carried over.
    pendingBoxes += missing;
    StorePendingBoxes();
  }
}

/* EXPERIENCE AND LEVELS */

bool ParkingManager::AddExp(int n) {
  GameDataModel& m = Model();
  bool rose = false;
  m.exp += n;
  if (m.exp >= m.maxExp) {
    if (m.playerLevel < 50) {
      ++m.playerLevel;
      // The limit of the level just finished is taken off before ApplyPlayerLevel sets up the new
      // level.
      m.exp -= m.maxExp;
      ApplyPlayerLevel();
      BoardScreenView* s = ScreenView();
      if (s) {
        if (m.playerLevel == 5) s->ShowShopRedPoint();
        if (m.playerLevel == 6) s->ShowShopTip();
        if (m.playerLevel == GameConfig::wheelUnlockLevel) s->ShowSpin();
        if (m.playerLevel == GameConfig::buyGoldUnlockLevel) s->ShowBuyGoldButton(false);
      }
      BoardPopupArgs a;
      a.userLevel = curUserLevel;
      if (auto* c = controller.Get()) ShowPopup(c->popups.upgradeLv.Get(), a);
      rose = true;
      SaveSoon();
    } else {
      // At level 50 the experience is held at its limit, so it doesn't pile up.
      m.exp = m.maxExp;
    }
  }
  data->NotifyExpChange();
  return rose;
}

void ParkingManager::UpgradeAllBall() {
  GameDataModel& m = Model();
  m.nextUpgradeAllShowTime = static_cast<float>(Times::DayFirstSecond() + Times::Days(1));
  m.mergedCount = 0;
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i) {
    ParkingPlace* place = places[i].Get();
    Plane* ball = place ? place->plane.Get() : nullptr;
    // A merging place is skipped because the merge's closing callback will replace its ball;
    // upgrading it here would make that callback destroy or overwrite the wrong one. Balls of
    // level 50 and up stay as they are.
    if (!ball || IsMerging(place) || ball->Level() > 49) continue;
    const int level = ball->Level();
    // The old income is removed and the place emptied before PlaceBall adds the new ball with its
    // own income.
    m.profitPerSecond -= ball->ballItem->outPutGoldSecond;
    place->SetPlane(nullptr);
    DestroyBall(ball);
    Plane* fresh = PlaceBall(level + 1, place);
    if (fresh) {
      fresh->gameObject()->transform()->SetLocalScale(engine::Vector3(0));
      fresh->Sequence({Tweener_Scale::Scale(fresh, 0.2, 1.5).SetEase(engine::Ease::OutSine),
                       Tweener_Scale::Scale(fresh, 0.1, 1).SetEase(engine::Ease::InSine)});
    }
    PlayMergeParticles(place);
  }
  PlaySound(audioMerge.Get());
  if (m.level <= 49) {
    data->SetLevel(m.level + 1);
    curSelBall = Row(m.selBall + 1);
    data->curBallItem = curSelBall;
    OnBallChange.Raise();
    if (m.level > 3) {
      BallItem* sel = curSelBall;
      Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this, sel] {
                  BoardPopupArgs a;
                  a.ball = sel;
                  a.flag = false;
                  if (auto* c = controller.Get()) ShowPopup(c->popups.newBallLevel.Get(), a);
                })});
    }
    RefreshLevelBall();
    Save();
  }
}

/* DAILY */

void ParkingManager::InitDaily() {
  GameDataModel& m = Model();
  auto& days = GameConfig::GetInstance()->promotionList;
  const int now = Times::Now();
  // After the seventh day the count stays at 7, so all the rows still show as checked in, until
  // the next check-in time has passed. Then a new round starts at day 0, before the rows below are
  // marked.
  if (m.nextCheckInTime < now && m.checkInDay > 6) m.checkInDay = 0;
  for (int d = 0; d < 7 && d < static_cast<int>(days.size()); ++d) {
    PromotionItem& day = days[d];
    // The count doubles as the index of the next day. With a count of 2, rows 0 and 1 are done,
    // row 2 is the one that can open, and rows 3 to 6 are closed.
    if (d < m.checkInDay) {
      day.checkedIn = true;
      day.checkInOpen = false;
    } else if (d == m.checkInDay) {
      day.checkedIn = false;
      if (m.nextCheckInTime < now) day.checkInOpen = true;
    } else {
      day.checkedIn = false;
      day.checkInOpen = false;
    }
  }
}

void ParkingManager::CheckIn() {
  GameDataModel& m = Model();
  // The next check-in opens at the start of the next day, not 24 hours later, and HasTodyCheckIn
  // compares against this time. The rows aren't changed here; InitDaily derives them from the
  // count.
  m.nextCheckInTime = Times::DayFirstSecond() + Times::Days(1);
  ++m.checkInDay;
  Save();
}

bool ParkingManager::HasTodyCheckIn() const { return Times::Now() < Model().nextCheckInTime; }

void ParkingManager::ResetDailyTasks() {
  if (TaskBiz* tasks = AppContext::Get().Tasks()) {
    tasks->ResetDailyTasks(Model());
    return;
  }
  // Without the task service (tests): the same reset of the rows.
  GameDataModel& m = Model();
  // A second call on the same day returns here, so progress made since the reset is kept.
  if (Times::Now() < m.nextDayTime) return;
  for (TaskItem& task : GameConfig::GetInstance()->dailyTaskList) {
    task.state = 0;
    task.progress = 0;
    task.Save(false);
  }
  Storage::Save();
  m.nextDayTime = Times::DayFirstSecond() + Times::Hours(24);
}

/* GUIDE */

void ParkingManager::StoreGuide(int value) {
  Storage::SetInt("qn.guideId", value);
  Storage::Save();
}

void ParkingManager::StartGuideStep3() {
  if (BoardScreenView* s = ScreenView()) s->ShowGuideStep3();
  Sequence({Tweener_Delay::Delay(this, 5.0), Tweener_Misc::Finish(this, [this] {
              // In these 5 s the guide may have moved on, through OnMergedUiShow to 4 or EndGuide
              // to 5. Without this test the late callback would set it back to 3.
              if (guideId != 2) return;
              guideId = 3;
              if (BoardScreenView* s = ScreenView()) s->ShowGuideStep4();
              StoreGuide(3);
            })});
}

void ParkingManager::EndGuide() {
  guideId = 5;
  StoreGuide(5);
}

/* BOARD SCREEN */

void ParkingManager::OnMergedUiShow() {
  if (!started) return;
  GameDataModel& m = Model();
  ++m.mergedCount;
  InitDaily();
  ResetDailyTasks();
  inUpdateBoxAd = false;
  popLayerNum = 0;
  if (poolTextGold) poolTextGold->RecycleAll();
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get()) p->OnShow();
  UpdateBoosterTexts();
  // A large enough award opens the offline popup and also primes the ad offer: the chance starts
  // at 40 instead of building up from zero, and the ten-minute pause is cut short.
  if (m.offlineAward > offlinePopupGold) {
    ShowOfflinePopup();
    adOfferChance = 40;
    nextAdOfferTime = Times::Now();
  }
  BoardScreenView* s = ScreenView();
  if (guideId == 0 && s) s->ShowNodeHand();
  data->NotifyAll();
  if (m.rainMoneyBuffTime > 5 && psGoldRain) psGoldRain->Play();
  if (m.rainSpeedBuffTime > 5 && psSpeedUp) psSpeedUp->Play();
  for (const engine::Ref<Node>& ref : buffBtnLst) {
    Node* btn = ref.Get();
    if (!btn) continue;
    // The earlier bob is stopped by name, so showing the screen repeatedly doesn't stack several
    // loops on one button. Each loop moves up 10 and down 10, so it ends where it began.
    btn->StopTween("bob");
    btn->Sequence({Tweener_Move::MoveBy(btn, 1.5, 0, 10), Tweener_Move::MoveBy(btn, 1.4, 0, -10),
                   Tweener_Misc::Loops(btn), Tweener_Misc::Name(btn, "bob")});
  }
  // Coming back in the middle of these steps jumps straight to step 4, which also disarms the
  // delayed callback of StartGuideStep3.
  if (guideId == 2 || guideId == 3) {
    guideId = 4;
    if (s) s->ShowGuideStep4();
    StoreGuide(4);
  }
}

void ParkingManager::OnMergedUiHide() {
  if (!started) return;
  Model().nextMergedUiNotify = static_cast<float>(Times::Now() + Times::Minutes(30));
}

/* OFFLINE INCOME */

double ParkingManager::OfflineAwardFor(int b) const {
  auto G = [this](double t) { return CalculateGoldGainedWhileAway(static_cast<float>(t)); };
  if (b < offlineCatchUp) return 0;
  if (b <= 3600) return 0.5 * G(b);
  if (b <= 7200) return 0.5 * G(3600) + 0.3 * G(b - 3600);
  if (b <= 10800) return 0.8 * G(3600) + 0.2 * G(b - 7200);
  if (b <= 14400) return 1.0 * G(3600) + 0.15 * G(b - 10800);
  if (b <= 18000) return 1.15 * G(3600) + 0.1 * G(b - 14400);
  if (b <= 21600) return 1.25 * G(3600) + 0.05 * G(b - 18000);
  if (b <= 25200) return 1.3 * G(3600) + 0.03 * G(b - 21600);
  if (b <= 28800) return 1.33 * G(3600) + 0.02 * G(b - 25200);
  return 1.35 * G(3600) + 0.01 * G(std::min(b, offlineCap) - 28800);
}

bool ParkingManager::ComputeOfflineAward() {
  GameDataModel& m = Model();
  const int now = Times::Now();
  // A clock moved back gives no time away (never a negative payout).
  const int b = std::clamp(now - m.savaTime, 0, offlineCap);
  // The saved time moves up to now before either branch, so the same absence can't be counted
  // twice.
  m.savaTime = now;
  if (b < offlineCatchUp) {
    AdjustTime(static_cast<float>(b));
    return false;
  }
  // The larger of the waiting and the new award is kept; they aren't added together.
  m.offlineAward = std::max(m.offlineAward, OfflineAwardFor(b));
  SaveSoon();
  return true;
}

/* ENDLESS RUN AND NEW-GAME BALL FORMULAS */

double ParkingManager::EndlessRunGold(int score, bool doubled) const {
  const double pps = Model().profitPerSecond;
  // Scores up to 600 earn nothing, and the integer division pays in steps of ten points. At 10 per
  // second, a score of 650 to 659 gives 10 x 65 = 650. Doubled, that becomes 975 + 300 = 1275, and
  // the extra 30 seconds of income is paid even for a score of 0.
  const double x = score >= 601 ? pps * ((score - 600) / 10 + 60) : 0;
  return doubled ? x * 1.5 + pps * 30 : x;
}

int ParkingManager::EndlessRunDiamond(int score, bool doubled) const {
  // The first point above 1500 is worth 50 diamonds, and each further 50 points add one: 1600
  // gives 52, or 104 doubled.
  const int d = score > 1500 ? (score - 1500) / 50 + 50 : 0;
  return doubled ? 2 * d : d;
}

bool ParkingManager::HasNewGameAddBall() const {
  const GameDataModel& m = Model();
  // OnMergedUiHide sets this time 30 minutes ahead, so no ball is offered soon after the player
  // leaves the board.
  if (m.nextMergedUiNotify > Times::Now()) return false;
  if (m.mergedCount == 0) return true;
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get(); p && !p->plane) return true;
  return false;
}

int ParkingManager::GetNewGameAddBallLv() const {
  if (!curLevelBall || curLevelBall->level == 1) return 2;
  return std::max(1, curLevelBall->unlockBuyDiamondLevel);
}

void ParkingManager::AddNewGameAddBall() {
  ParkingPlace* place = GetEmptyPlace();
  if (!place)
    for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()) && !place; ++i)
      if (ParkingPlace* p = places[i].Get(); p && !p->plane && !IsMerging(p)) place = p;
  if (!place) return;
  if (GiftBox* box = place->giftBox.Get()) {
    place->giftBox = nullptr;
    DestroyBox(box);
  }
  const int b = GetNewGameAddBallLv();
  AddExp(Row(b)->mergeExp);
  PlaceBall(b, place);
  // The ball may lie above the current ball level. In that case the level and the selection rise
  // to it, as after a merge at the top level; otherwise only the board changes.
  if (curLevelBall && curLevelBall->level < b) {
    Model().selBall = b - 1;
    data->SetLevel(b);
    curSelBall = Row(b);
    data->curBallItem = curSelBall;
    OnBallChange.Raise();
    RefreshLevelBall();
  }
  Save();
}

}  // namespace Quarno::Board
