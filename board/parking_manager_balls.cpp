// ParkingManager: the ball catalogue's shop states and quick buy, buying, moving, swapping, merging and
// recycling balls.
#include <algorithm>
#include <cmath>

#include "app/merged_controller.h"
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
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "framework/math.h"
#include "framework/money_format.h"
#include "framework/pool.h"
#include "framework/screen.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Board {

/* SHOP STATES AND QUICK BUY */

void ParkingManager::RefreshLevelBall() {
  GameConfig* config = GameConfig::GetInstance();
  GameDataModel& m = Model();
  curLevelBall = Row(m.level);
  // boxList starts at zero while levels start at one, so the level is clamped to 1..size and then
  // reduced by one: with 10 rows, level 12 uses the tenth. An empty list leaves curBox null, and
  // the code that picks levels from it falls back to 1.
  curBox = config->boxList.empty()
               ? nullptr
               : &config->boxList[std::clamp(m.level, 1, static_cast<int>(config->boxList.size())) - 1];
  const BallItem& t = *curLevelBall;
  // The tests run from the top down and the first match wins, so the bonus level is picked out
  // before the range tests can claim it. With level 20, bonus 17, diamond limit 16 and gold limit
  // 14, rows above 20 get 0, row 17 gets 3, rows 18 to 20 get 1, rows 15 and 16 get 2, and the
  // rest get 4.
  for (BallItem& r : config->ballList) {
    if (r.level > t.level)
      r.state = 0;
    else if (r.level == t.bonusBallLevel)
      r.state = 3;
    else if (r.level > t.unlockBuyDiamondLevel)
      r.state = 1;
    else if (r.level > t.unlockBuyGoldLevel)
      r.state = 2;
    else
      r.state = 4;
  }
  recommendBalls.clear();
  const int u = std::max(0, t.unlockBuyGoldLevel);
  int k = 0;
  // Up to five rows are collected downwards from the gold limit, the factor doubling at each step.
  // A limit of 12 gives levels 12, 11, 10, 9 and 8 with factors 1, 2, 4, 8 and 16; a limit of 3
  // ends at level 1 after three rows.
  for (int level = u; level >= std::max(1, u - 4); --level, ++k) {
    BallItem* r = Row(level);
    r->priceFactor = 1 << k;
    r->realBuyGold = r->curBuyGold * r->priceFactor;
    recommendBalls.push_back(r);
  }
  // A gold limit of zero or less collects nothing, so level 1 is put in to keep the quick buy
  // supplied with a candidate.
  if (recommendBalls.empty()) recommendBalls.push_back(Row(1));
  UpdateDefaultBuyItem();
}

void ParkingManager::UpdateDefaultBuyItem() {
  if (recommendBalls.empty()) return;
  BallItem* best = recommendBalls.front();
  // The comparison is strict, so on a tie the earlier entry stays, which is the higher level. If
  // level 12 costs 900, level 11 costs 400 x 2 and level 10 costs 200 x 4, level 11 wins with 800.
  for (BallItem* r : recommendBalls)
    if (r->realBuyGold < best->realBuyGold) best = r;
  if (!curQaBall || best->level != curQaBall->level) curQaBall = best;
  // The view is refreshed even when the chosen level is the same as before, because the row's
  // price may have changed since the last call.
  if (auto* view = dynamic_cast<BuyItemView*>(btnDefauleBuy.Get())) view->SetItem(curQaBall);
}

void ParkingManager::BuyDefaultNewBall(int level) {
  // The first tap moves the guide from 0 to 1 whether or not the purchase then succeeds.
  // MergedPlane waits for the value 1 before it starts the next guide step.
  if (guideId == 0) {
    guideId = 1;
    if (BoardScreenView* s = ScreenView()) s->ShowGuideStep2();
  }
  if (BoardScreenView* s = ScreenView()) s->HideNodeHand();
  BallItem* row = Row(level);
  if (ShouldOfferAdUpgrade()) {
    BoardPopupArgs a;
    a.ball = row;
    a.offer = Row(GetRecommendAdBallLevel(level));
    auto* c = controller.Get();
    // Without the offer popup in the scene the tap still buys.
    if (c && ShowPopup(c->popups.newBallUpgrade.Get(), a)) return;
  }
  // Gold is tested here before BuyNewBall looks for a place, so a player short of both gets the
  // gold message. BuyNewBall repeats the test because it also has to hold when called on its own.
  if (CheckEnoughGold(DiscountPrice(row->curBuyGold)))
    BuyNewBall(level);
  else
    Toast(NOTENOUGHGOLD);
}

bool ParkingManager::ShouldOfferAdUpgrade() {
  if (!curLevelBall || curLevelBall->level <= 5) return false;
  // The chance grows on each call past level 5, even while the ten-minute pause still runs, and
  // goes back to zero when an offer is made. The longer the player buys without an offer, the
  // likelier the next one becomes.
  ++adOfferChance;
  if (nextAdOfferTime >= Times::Now() || !Math::Probably(adOfferChance)) return false;
  adOfferChance = 0;
  nextAdOfferTime = Times::Now() + Times::Minutes(10);
  return true;
}

int ParkingManager::GetRecommendAdBallLevel(int level) {
  const int b = curLevelBall ? curLevelBall->bonusBallLevel : 1;
  int result;
  if (level >= b) {
    result = level + 1;
  } else {
    const int r = Math::Random(0, 100);
    // Below the bonus level the offer is drawn around that level rather than the requested one.
    // With a bonus level of 10 and a request for 7, a draw of 25 gives 10, a draw of 50 gives 11
    // and a draw of 80 gives 12.
    result = r < 30 ? b : r < 70 ? b + 1 : b + 2;
  }
  // The offer never goes past the last ball level.
  return std::clamp(result, 1, maxBallLevel);
}

/* BUYING */

void ParkingManager::BuyNewBall(int level) {
  ParkingPlace* place = GetEmptyPlace();
  if (!place) {
    Toast(NOEMPTYPLACE);
    return;
  }
  BallItem* row = Row(level);
  const double price = DiscountPrice(row->curBuyGold);
  if (!CheckEnoughGold(price)) {
    Toast(NOTENOUGHGOLD);
    return;
  }
  SubGold(price);
  PlaceBall(level, place);
  row->AddGoldBuy();
  // The counters are indexed from zero, so level 1 is counted in slot 0.
  ++Model().goldBuyTimes[row->level - 1];
  // The refresh recomputes realBuyGold and the quick-buy choice from the row's price after this
  // purchase. Without it the button could keep offering a ball that is no longer the cheapest.
  RefreshLevelBall();
}

void ParkingManager::BuyNewBallUseDiamond(int level) {
  ParkingPlace* place = GetEmptyPlace();
  if (!place) {
    Toast(NOEMPTYPLACE);
    return;
  }
  BallItem* row = Row(level);
  // Diamond prices are compared and charged in full; DiscountPrice applies to gold purchases.
  // Having exactly the price is enough.
  if (Model().diamond < row->curBuyDiamond) {
    Toast(NOTENOUGHDIAMOND);
    return;
  }
  data->SpendDiamond(row->curBuyDiamond);
  PlaceBall(level, place);
  row->AddDiamondBuy();
  ++Model().diamondBuyTimes[row->level - 1];
  Save();
}

void ParkingManager::BuyNewBallByAd(int level) {
  ParkingPlace* place = GetEmptyPlace();
  if (!place) {
    Toast(NOEMPTYPLACE);
    return;
  }
  PlaceBall(level, place);
  Save();
}

void ParkingManager::AddWheelBalls() {
  const int level = curBox ? curBox->level1 : 1;
  for (int placed = 0; placed < 4; ++placed) {
    // The search is repeated for each ball because PlaceBall has just filled the previous place.
    // When the board is full the loop ends and the remaining balls are dropped, unlike in
    // OpenSpcBox, which turns them into pending boxes.
    ParkingPlace* place = GetEmptyPlace();
    if (!place) break;
    Pop(PlaceBall(level, place), false);
  }
}

// Creates a ball on a place and enters it in the saved record and the income total. It adds the
// new ball's income but takes nothing off for an earlier one, so callers that replace a ball must
// subtract that income first. It returns null, with nothing recorded, when there is no place or no
// ball can be created.
Plane* ParkingManager::PlaceBall(int level, ParkingPlace* place) {
  if (!place || !poolPlane) return nullptr;
  level = std::clamp(level, 1, maxBallLevel);
  auto* ball = dynamic_cast<Plane*>(poolPlane->Create());
  if (!ball) return nullptr;
  BallItem* row = Row(level);
  ball->SetBallItem(row);
  ball->gameObject()->transform()->SetParent(nodeParent ? nodeParent->gameObject()->transform() : nullptr, false);
  ball->parkingPlace = place;
  SetBoardPosition(ball, place->BoardPosition());
  // The scale is set back to 1 because a pooled ball may have been given up in the middle of a
  // scale tween. Callers that want it to grow from nothing set the scale to 0 afterwards.
  ball->gameObject()->transform()->SetLocalScale(engine::Vector3(1));
  place->SetPlane(ball);
  // This overwrites whatever the record held for the place, including the 100 or 101 that
  // SpawnABox stores for a gift box.
  Model().plantLvs[place->index] = level;
  Model().profitPerSecond += row->outPutGoldSecond;
  if (TaskBiz* tasks = AppContext::Get().Tasks()) tasks->OnBallOwned(level, 1);
  SaveSoon();
  return ball;
}

void ParkingManager::DestroyBall(Plane* ball) {
  if (!ball) return;
  // The tweens are stopped first, so none of them goes on moving or scaling a ball that has been
  // given up.
  ball->StopTweens();
  ball->Destroy(true);
}

void ParkingManager::Pop(Node* node, bool sound) {
  if (!node) return;
  node->Sequence({Tweener_Scale::Scale(node, 0.15, 1.5).SetEase(engine::Ease::OutSine),
                  Tweener_Scale::Scale(node, 0.15, 1).SetEase(engine::Ease::InSine),
                  Tweener_Misc::Finish(node, [this, sound] {
                    if (sound) PlaySound(audioOpenBox.Get());
                  })});
}

/* MOVING, SWAPPING, MERGING */

void ParkingManager::MovePlaneToEmptyParkingPlace(Plane* p, ParkingPlace* from, ParkingPlace* to) {
  from->SetPlane(nullptr);
  p->parkingPlace = to;
  SetBoardPosition(p, to->BoardPosition());
  to->SetPlane(p);
  GameDataModel& m = Model();
  m.plantLvs[to->index] = m.plantLvs[from->index];
  m.plantLvs[from->index] = 0;
  SaveSoon();
}

void ParkingManager::SwapPlace(ParkingPlace* from, ParkingPlace* to) {
  // Both balls are read before either place is changed, because the first SetPlane replaces what
  // the target place holds.
  Plane* d = from->plane.Get();
  Plane* o = to->plane.Get();
  if (!d || !o) return;
  d->parkingPlace = to;
  to->SetPlane(d);
  SetBoardPosition(d, to->BoardPosition());
  d->Sequence({Tweener_Scale::Scale(d, 0.15, 1.5).SetEase(engine::Ease::OutSine),
               Tweener_Scale::Scale(d, 0.15, 1).SetEase(engine::Ease::InSine)});
  o->StopTweens();
  o->parkingPlace = from;
  from->SetPlane(o);
  const engine::Vector3 target = from->BoardPosition();
  // This bounce runs beside the move in the next sequence. The 0.25 s delay plus 0.05 s of growth
  // puts its peak at 0.3 s, just as the ball reaches its new place.
  o->Sequence({Tweener_Delay::Delay(o, 0.25), Tweener_Scale::Scale(o, 0.05, 1.3).SetEase(engine::Ease::OutSine),
               Tweener_Scale::Scale(o, 0.05, 1).SetEase(engine::Ease::InSine)});
  o->Sequence({Tweener_Move::Move(o, 0.3, target.x, target.y, target.z).SetEase(engine::Ease::InSine),
               Tweener_Misc::Finish(o, [o, target] { SetBoardPosition(o, target); })});
  GameDataModel& m = Model();
  m.plantLvs[from->index] = o->Level();
  m.plantLvs[to->index] = d->Level();
  SaveSoon();
}

// Merges two balls of equal level into one of the next level. The level is read from the dragged
// ball alone, so the caller must have matched the two. Counters, record and experience change at
// once, while the new ball appears when the animation ends.
void ParkingManager::MergedPlane(ParkingPlace* from, ParkingPlace* to) {
  Plane* dragged = from->plane.Get();
  Plane* target = to->plane.Get();
  if (!dragged || !target) return;
  GameDataModel& m = Model();
  const int L = dragged->Level();
  BallItem* row = Row(L);
  BallItem* next = Row(L + 1);
  ++m.mergedCount;
  ++m.mergedCountAcc;
  // Both old incomes leave now and PlaceBall adds the new one later. If level 4 earns 10 and level
  // 5 earns 25, the total drops by 20 and then rises by 25, a net gain of 5.
  m.profitPerSecond -= 2 * row->outPutGoldSecond;
  m.plantLvs[from->index] = 0;
  m.plantLvs[to->index] = L + 1;
  AddExp(next->mergeExp);

  // Both places sit out the merge's animation: drags from them and drops on them wait until it ends.
  merging_.push_back(from);
  merging_.push_back(to);
  auto done = [this](const ParkingPlace* p) {
    auto it = std::find(merging_.begin(), merging_.end(), p);
    if (it != merging_.end()) merging_.erase(it);
  };

  dragged->StopTweens();
  target->StopTweens();
  const engine::Vector3 at = to->BoardPosition();
  SetBoardPosition(dragged, at);
  engine::Ref<Plane> draggedRef(dragged);
  engine::Ref<ParkingPlace> fromRef(from);
  // The relative moves cancel out, -130 and then +130, and the target ball mirrors them, so the
  // two part and meet again at the place after 0.3 s. Changing one distance or time means changing
  // its counterpart.
  dragged->Sequence({Tweener_Move::MoveBy(dragged, 0.2, -130, 0), Tweener_Delay::Delay(dragged, 0.05),
                     Tweener_Move::MoveBy(dragged, 0.05, 130, 0), Tweener_Misc::Finish(dragged, [=, this] {
                       if (ParkingPlace* f = fromRef.Get()) {
                         // The place is cleared only if it still holds the dragged ball, so
                         // another ball put there in the meantime is kept.
                         if (f->plane.Get() == draggedRef.Get()) f->SetPlane(nullptr);
                         done(f);
                       }
                       if (Plane* d = draggedRef.Get()) DestroyBall(d);
                     })});
  dragged->Sequence({Tweener_Scale::Scale(dragged, 0.2, 1.1), Tweener_Delay::Delay(dragged, 0.05),
                     Tweener_Scale::Scale(dragged, 0.05, 1)});

  engine::Ref<Plane> targetRef(target);
  engine::Ref<ParkingPlace> toRef(to);
  target->Sequence({Tweener_Move::MoveBy(target, 0.2, 130, 0), Tweener_Delay::Delay(target, 0.05),
                    Tweener_Move::MoveBy(target, 0.05, -130, 0), Tweener_Misc::Finish(target, [=, this] {
                      ParkingPlace* t = toRef.Get();
                      if (Plane* old = targetRef.Get()) DestroyBall(old);
                      if (!t) return;
                      done(t);
                      // PlaceBall adds the new level's income; the record already holds L + 1 here.
                      Plane* fresh = PlaceBall(L + 1, t);
                      if (fresh) {
                        fresh->gameObject()->transform()->SetLocalScale(engine::Vector3(0));
                        fresh->Sequence({Tweener_Scale::Scale(fresh, 0.2, 1.5).SetEase(engine::Ease::OutSine),
                                         Tweener_Scale::Scale(fresh, 0.1, 1).SetEase(engine::Ease::InSine)});
                      }
                      PlayMergeParticles(t);
                      PlaySound(audioMerge.Get());
                      // The level is read when the animation ends, so after a merge that raised it
                      // this is already the new level.
                      const int top = curLevelBall ? curLevelBall->level : 1;
                      if (top >= 10 && top <= 35 && top != L && Model().nextUpgradeAllShowTime < Times::Now() &&
                          Math::Probably(3))
                        if (auto* c = controller.Get()) ShowPopup(c->popups.upgradeAllBall.Get(), {});
                    })});
  target->Sequence({Tweener_Scale::Scale(target, 0.2, 1.1), Tweener_Delay::Delay(target, 0.05),
                    Tweener_Scale::Scale(target, 0.05, 1)});

  // Only a merge of two balls at the player's current ball level raises that level; merging lower
  // ones changes just the board and the income.
  if (curLevelBall && L == curLevelBall->level && L < maxBallLevel) {
    data->SetLevel(L + 1);
    curSelBall = Row(m.selBall + 1);
    data->curBallItem = curSelBall;
    if (guideId == 1) {
      guideId = 2;
      StartGuideStep3();
      StoreGuide(2);
    }
    if (L > 3) {
      BallItem* sel = curSelBall;
      engine::Ref<ParkingPlace> placeRef(to);
      // The 0.4 s delay lets the 0.3 s merge animation finish before a popup covers it. The
      // selected row is captured now, so a later change of selection doesn't alter what the popup
      // shows.
      Sequence({Tweener_Delay::Delay(this, 0.4), Tweener_Misc::Finish(this, [this, L, sel, placeRef] {
                  auto* c = controller.Get();
                  if (!c) return;
                  BoardPopupArgs a;
                  a.ball = sel;
                  if (L == 6 || L == 11 || L == 17 || L == 23) {
                    a.place = placeRef.Get();
                    // The offer lies two levels above the merged ones, except that 6 leads to 9:
                    // 11 gives 13, 17 gives 19 and 23 gives 25.
                    a.offer = Row(L == 6 ? 9 : L + 2);
                    ShowPopup(c->popups.getNewBallLevel.Get(), a);
                  } else {
                    a.flag = true;
                    ShowPopup(c->popups.newBallLevel.Get(), a);
                  }
                })});
      if (L == 5)
        if (BoardScreenView* s = ScreenView()) s->ShowShopRedPoint();
    }
    OnBallChange.Raise();
    // RefreshLevelBall reads the level from the model, so it has to follow SetLevel.
    RefreshLevelBall();
    Save();
  }
  if (TaskBiz* tasks = AppContext::Get().Tasks()) tasks->OnBallMerged();
  SaveSoon();
}

/* RECYCLING */

void ParkingManager::Recycle(ParkingPlace* place) {
  Plane* ball = place ? place->plane.Get() : nullptr;
  if (!ball) return;
  PlaySound(audioRemoveUnit.Get());
  BallItem* row = ball->ballItem;
  // The label shows the same sellGold that is paid out, with no discount or gold buff applied.
  ShowFlyGold(nodeRecycle.Get(), engine::Vector3(0), row->sellGold, true);
  AddGold(row->sellGold);
  Model().profitPerSecond -= row->outPutGoldSecond;
  Model().plantLvs[place->index] = 0;
  place->SetPlane(nullptr);
}

void ParkingManager::ShowFlyGold(Node* parent, engine::Vector3 at, double gold, bool recycle) {
  Node* label = poolTextGold ? poolTextGold->Create() : nullptr;
  if (!label) return;
  label->gameObject()->transform()->SetParent(parent ? parent->gameObject()->transform() : nullptr, false);
  SetBoardPosition(label, at);
  if (auto* view = dynamic_cast<FlyGoldView*>(label))
    view->SetGold(gold);
  else if (auto* text = label->gameObject()->GetComponentInChildren<engine::Text>(true))
    text->text = "+" + MoneyFormat::Default(gold);
  if (recycle) {
    // The zero-length fade hides the label before its first frame. The fade and the move below
    // both last 0.5 s, so the label is destroyed just as it becomes invisible; in the other branch
    // both last 0.8 s.
    Tweener_Color::Fade(label, 0, 0);
    label->Sequence({Tweener_Color::Fade(label, 0.25, 1), Tweener_Delay::Delay(label, 0.1),
                     Tweener_Color::Fade(label, 0.15, 0)});
    label->Sequence({Tweener_Move::MoveBy(label, 0.35, 0, 200), Tweener_Move::MoveBy(label, 0.15, 0, 50),
                     Tweener_Misc::Finish(label, [label] { label->Destroy(true); })});
  } else {
    Tweener_Color::Fade(label, 0, 0);
    label->Sequence({Tweener_Color::Fade(label, 0.2, 1), Tweener_Delay::Delay(label, 0.4),
                     Tweener_Color::Fade(label, 0.2, 0)});
    label->Sequence({Tweener_Move::MoveBy(label, 0.3, 0, 100), Tweener_Move::MoveBy(label, 0.5, 0, 150),
                     Tweener_Misc::Finish(label, [label] { label->Destroy(true); })});
  }
}

/* SELECTION */

void ParkingManager::SelBall(int index) {
  // The index starts at zero and Row at one, so index 4 selects the ball of level 5, while selBall
  // stores the index itself.
  curSelBall = Row(index + 1);
  data->curBallItem = curSelBall;
  Model().selBall = std::clamp(index, 0, maxBallLevel - 1);
  OnBallChange.Raise();
  SaveSoon();
}

void ParkingManager::GetNewBallLevel(ParkingPlace* place, int level) {
  if (!place) return;
  level = std::clamp(level, 1, maxBallLevel);
  if (Plane* old = place->plane.Get()) {
    // PlaceBall adds only the new ball's income, so the replaced ball's share has to be taken off
    // here or it would go on being counted.
    Model().profitPerSecond -= old->ballItem->outPutGoldSecond;
    place->SetPlane(nullptr);
    DestroyBall(old);
  }
  PlaceBall(level, place);
  Model().selBall = level - 1;
  data->SetLevel(level);
  curSelBall = Row(Model().selBall + 1);
  data->curBallItem = curSelBall;
  OnBallChange.Raise();
  RefreshLevelBall();
  Save();
}

}  // namespace Quarno::Board
