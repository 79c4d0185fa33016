// ParkingManager: income, the speed and gold buffs, the booster cards and the flying buff.
#include <algorithm>
#include <cmath>

#include "app/controller.h"
#include "app/merged_controller.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "data/ball_item.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/math.h"

namespace Quarno::Board {

void ParkingManager::AdjustTime(float seconds) {
  for (int i = 0; i < openPlaceCount && i < static_cast<int>(places.size()); ++i)
    if (ParkingPlace* p = places[i].Get()) p->AdjustTime(seconds);
}

// Multiplies the income total by the time and the permanent gold booster. The temporary gold buff
// isn't included, so time away is paid at the normal rate.
double ParkingManager::CalculateGoldGainedWhileAway(float seconds) const {
  return Model().profitPerSecond * seconds * Model().boosterMoney;
}

double ParkingManager::DiscountPrice(double price) const { return Model().discount * price; }

double ParkingManager::TickGold(const BallItem& row) const {
  double amount = row.outputGold * Model().boosterMoney;
  // The gold buff multiplies on top of the booster: an output of 100 with a booster of 1.5 gives
  // 150, or 750 while the buff runs.
  if (Model().rainMoneyBuffTime > 0) amount *= 5;
  return amount;
}

void ParkingManager::UseSpeedBuff(float seconds) {
  GameDataModel& m = Model();
  // The countdown can end slightly below zero, and clearing that first gives the new buff its full
  // length. Time still left is kept, so 20 s left plus 60 s makes 80 s.
  if (m.rainSpeedBuffTime <= 0) m.rainSpeedBuffTime = 0;
  m.rainSpeedBuffTime += seconds;
  ++m.boosterBuffUseCount;
  // The flag has to be set before the intervals are computed, because UpdateIncomeIntervals reads
  // it to halve them.
  speedBuffOn = true;
  UpdateIncomeIntervals();
  UpdateBoosterTexts();
  Save();
  if (psSpeedUp) psSpeedUp->Play();
}

void ParkingManager::UseDoubleBuff(float seconds) {
  GameDataModel& m = Model();
  if (m.rainMoneyBuffTime <= 0) m.rainMoneyBuffTime = 0;
  m.rainMoneyBuffTime += seconds;
  ++m.goldBuffUseCount;
  goldBuffOn = true;
  UpdateBoosterTexts();
  if (psGoldRain) psGoldRain->Play();
  if (flyBuffBiz) flyBuffBiz->PostponeNextBuff();
  SaveSoon();
}

// Rebuilds the multipliers, card marks and card order from the two saved card levels. The
// multipliers are reset to 1 first, so running it again doesn't stack them.
void ParkingManager::InitBoosters() {
  GameConfig* config = GameConfig::GetInstance();
  GameDataModel& m = Model();
  boosterLst.clear();
  m.boosterMoney = 1;
  m.boosterSpeed = 1;
  m.discount = 1;
  if (auto* app = Application::Controller::Instance(); app && app->counter && app->counter->values.vip) m.boosterSpeed = 1.5f;
  auto initCards = [](std::vector<CardLevelItem>& cards, int& lv) {
    // The level is the number of cards bought and also the index of the next one. Level 3 marks
    // cards 0 to 2 as bought and card 3 as current. It is passed by reference, so the clamped
    // value goes back into the model.
    lv = std::clamp(lv, 0, 8);
    const int n = static_cast<int>(cards.size());
    if (lv < 8 && lv < n) {
      cards[lv].current = true;
      cards[lv].basePrice = 0;
    }
    for (int i = 0; i < lv && i < n; ++i) {
      cards[i].bought = true;
      cards[i].basePrice = cards[i].price + 10000;
    }
  };
  initCards(config->gainCardList, m.boosterMoneyLv);
  initCards(config->discountCardList, m.discountLv);
  // The last bought card sits one below the level and alone decides the multiplier; earlier cards
  // aren't added. A gain card with num 50 gives 1.5, and a discount card with num 20 gives 0.8.
  if (m.boosterMoneyLv >= 1 && m.boosterMoneyLv <= static_cast<int>(config->gainCardList.size()))
    m.boosterMoney = 1 + config->gainCardList[m.boosterMoneyLv - 1].num / 100.0f;
  if (m.discountLv >= 1 && m.discountLv <= static_cast<int>(config->discountCardList.size()))
    m.discount = 1 - config->discountCardList[m.discountLv - 1].num / 100.0f;
  for (size_t i = 0; i < 8; ++i) {
    if (i < config->gainCardList.size()) boosterLst.push_back(&config->gainCardList[i]);
    if (i < config->discountCardList.size()) boosterLst.push_back(&config->discountCardList[i]);
  }
  std::stable_sort(boosterLst.begin(), boosterLst.end(),
                   [](const CardLevelItem* a, const CardLevelItem* b) { return CardLevelItem::Before(*a, *b); });
  speedBuffOn = false;
  goldBuffOn = false;
  UpdateIncomeIntervals();
  UpdateBoosterTexts();
}

void ParkingManager::BuyBooster(CardLevelItem* card) {
  if (!card) return;
  GameDataModel& m = Model();
  if (m.diamond < card->price) {
    Toast(NOTENOUGHDIAMOND);
    return;
  }
  int& counter = card->type == CardLevelItem::GAIN ? m.boosterMoneyLv : m.discountLv;
  // Cards are sold in order: only the one whose oid equals the number already bought passes. An
  // old or skipped card costs nothing and just refreshes the texts.
  if (card->oid != counter) {
    UpdateBoosterTexts();
    return;
  }
  data->SpendDiamond(card->price);
  card->current = false;
  card->bought = true;
  card->basePrice = card->price + 10000;
  counter = card->oid + 1;
  if (card->type == CardLevelItem::GAIN)
    m.boosterMoney = 1 + card->num / 100.0f;
  else
    m.discount = 1 - card->num / 100.0f;
  auto& cards = card->type == CardLevelItem::GAIN ? GameConfig::GetInstance()->gainCardList
                                                  : GameConfig::GetInstance()->discountCardList;
  // The next card in the same row becomes the current one; after the last card there is none to
  // mark. The list is sorted again afterwards because these marks and base prices have changed.
  if (counter < 8 && counter < static_cast<int>(cards.size())) {
    cards[counter].current = true;
    cards[counter].basePrice = 0;
  }
  std::stable_sort(boosterLst.begin(), boosterLst.end(),
                   [](const CardLevelItem* a, const CardLevelItem* b) { return CardLevelItem::Before(*a, *b); });
  Save();
  UpdateBoosterTexts();
}

void ParkingManager::UpdateIncomeIntervals() {
  const float speed = Model().boosterSpeed > 0 ? Model().boosterSpeed : 1;
  for (BallItem& r : GameConfig::GetInstance()->ballList) {
    // The value is computed from the fixed goldInterval each time, so repeated calls don't shrink
    // it further. An interval of 6 s at speed 1.5 becomes 4 s, and 2 s with the speed buff.
    r.curGoldInterval = r.goldInterval / speed;
    if (speedBuffOn) r.curGoldInterval /= 2;
  }
}

void ParkingManager::UpdateBoosterTexts() {
  const Localization* loc = Localization::GetInstance();
  const GameDataModel& m = Model();
  if (engine::Text* t = txtBoosterMoney.Get()) {
    const int pct = static_cast<int>(std::floor(m.boosterMoney * 100)) * (goldBuffOn ? 5 : 1);
    t->text = (TextFormat("{0} X{1}%", {loc->Translate("Gain"), std::to_string(pct)}));
  }
  if (engine::Text* t = txtBoosterSpeed.Get()) {
    const int pct = static_cast<int>(std::floor(m.boosterSpeed * 100)) * (speedBuffOn ? 2 : 1);
    t->text = (TextFormat("{0} X{1}%", {loc->Translate("Speed"), std::to_string(pct)}));
  }
}

void ParkingManager::OnFlyBufClicked() {
  if (flyBuffBiz) flyBuffBiz->OfferGoldBuff();
}

void ParkingManager::OnHamsterClicked() {
  if (flyBuffBiz) flyBuffBiz->PickRandomBuff();
}

void ParkingManager::ShowGetBigBall() {
  if (!curLevelBall) return;
  const int b = curLevelBall->bonusBallLevel;
  BoardPopupArgs a;
  // The ball shown is one above the bonus level, capped at the last level. Without a bonus level,
  // the player's current ball is shown instead.
  a.ball = b < 1 ? curLevelBall : Row(std::min(b + 1, maxBallLevel));
  if (auto* c = controller.Get()) ShowPopup(c->popups.getBigBall.Get(), a);
}

void ParkingManager::FlyBuffTimer(float dt) {
  GameDataModel& m = Model();
  if (m.playerLevel < GameConfig::flyBuffUnlockLevel) {
    // Locked: the countdown waits at zero instead of running into a debt that would fire on every frame later.
    m.nextFlyBuffShowTime = std::max(0.0f, m.nextFlyBuffShowTime - dt);
    return;
  }
  m.nextFlyBuffShowTime -= dt;
  if (m.nextFlyBuffShowTime > 0) return;
  // The new interval is added to the small overshoot, so a slow frame doesn't shift the rhythm:
  // -0.01 plus 75 gives 74.99.
  m.nextFlyBuffShowTime += Math::Random(60, 90);
  // A stored countdown far below zero (an older save) starts a fresh interval rather than firing again.
  if (m.nextFlyBuffShowTime <= 0) m.nextFlyBuffShowTime = static_cast<float>(Math::Random(60, 90));
  // The interval is used up even when the board isn't on screen, so missed buffs don't wait in
  // line.
  if (OnBoardState())
    if (BoardScreenView* s = ScreenView()) s->ShowFlyBuff();
}

void ParkingManager::BuffTimers(float dt) {
  GameDataModel& m = Model();
  if (m.rainSpeedBuffTime > 0) m.rainSpeedBuffTime -= dt;
  // The flag makes the end of the buff run once: the first call at zero or below restores the
  // intervals, the text and the particles, and later calls pass by.
  if (m.rainSpeedBuffTime <= 0 && speedBuffOn) {
    speedBuffOn = false;
    UpdateIncomeIntervals();
    UpdateBoosterTexts();
    if (psSpeedUp) psSpeedUp->Stop();
  }
  if (m.rainMoneyBuffTime > 0) m.rainMoneyBuffTime -= dt;
  if (m.rainMoneyBuffTime <= 0 && goldBuffOn) {
    goldBuffOn = false;
    UpdateBoosterTexts();
    if (psGoldRain) psGoldRain->Stop();
  }
}

}  // namespace Quarno::Board
