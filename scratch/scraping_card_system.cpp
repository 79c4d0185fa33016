#include "scratch/scraping_card_system.h"

#include <algorithm>
#include <numeric>

#include "app/controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/game_data_dao.h"
#include "engine/app/time.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/math.h"
#include "framework/tweener_families.h"
#include "scratch/scratch_card_manager.h"
#include "scratch/scratchers.h"
#include "scratch/scratchers_enter_btn.h"
#include "services/ads_manager.h"
#include "ui/effects/ui_particle_move.h"
#include "ui/widgets/display_currency.h"

namespace Quarno::Scratch {

/* REWARD ITEM */

int RewardItem::Index() const { return transform()->GetSiblingIndex(); }

void RewardItem::SetReward(const std::map<int, ScratchReward>& rewards) {
  auto it = rewards.find(Index());
  reward = it == rewards.end() ? ScratchReward{} : it->second;
  UpdateView();
}

void RewardItem::UpdateView() {
  ScrapingCardSystem* card = ScratchCardManager::instance().cardSystem.Get();
  if (!card) card = gameObject()->GetComponentInParent<ScrapingCardSystem>();
  if (engine::Image* image = icon.Get(); image && card) {
    const auto& sprite = reward.type == ScratchRewardType::Coin      ? card->spSpinItemCoin
                         : reward.type == ScratchRewardType::Diamond ? card->spSpinItemMeiyuan
                                                                     : card->spSpinItemEmpty;
    image->SetSprite(sprite.shared());
  }
  if (engine::Text* text = count.Get()) text->text = reward.count < 1 ? "" : std::to_string(reward.count);
}

void RewardItem::GetReward() {
  if (reward.type == ScratchRewardType::Empty || reward.count < 1) return;
  // Credited when the card pays, saved soon: the flight only shows it (a kill during the flight keeps it).
  if (Application::Controller* app = Application::Controller::Instance(); app && app->dao) {
    if (reward.type == ScratchRewardType::Diamond)
      app->dao->AddDiamond(reward.count);
    else
      app->dao->AddGold(reward.count);
    Application::Saves::BoardSoon();
  }
  Application::Effects::UIParticleMove* fly = Application::Effects::UIParticleMove::Instance();
  Application::SlopeController* run = ScratchCardManager::instance().controller.Get();
  Node* bar = run ? run->displayCurrency.Get() : nullptr;
  auto* currency = bar ? bar->gameObject()->GetComponent<Application::Widgets::DisplayCurrency>() : nullptr;
  if (!fly || !currency || !currency->nodeDiamond) return;
  fly->IconFly(reward.type == ScratchRewardType::Diamond ? Application::Effects::IconType::Diamond
                                                         : Application::Effects::IconType::Coin,
               reward.count, transform()->position(), currency->nodeDiamond->transform()->position(), [] {}, false);
}

void RewardItem::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("icon", icon);
  b.Field("count", count);
}

/* CARD */

std::map<int, ScratchReward> ScrapingCardSystem::GenerateRewards() {
  // Ranges with the upper bound excluded.
  auto range = [](int min, int maxExclusive) { return Math::Random(min, std::max(min, maxExclusive - 1)); };
  const int n = range(3, 10);
  // Coin cells: the coin total is drawn from -1..0 (0 excluded), so none are ever made.
  const int total = n >= 7 ? range(50, 100) : range(40, 60);
  std::vector<ScratchReward> cells(9);
  int remaining = total;
  for (int i = 0; i < 9; ++i) {
    if (i < n - 1) {
      int a = range(1, remaining + i - n - 1);
      cells[i] = {ScratchRewardType::Diamond, a};
      remaining -= a;
    } else if (i == n - 1) {
      cells[i] = {ScratchRewardType::Diamond, remaining};
    } else {
      cells[i] = {ScratchRewardType::Empty, 0};
    }
  }
  std::vector<int> keys(9);
  std::iota(keys.begin(), keys.end(), 0);
  const int count = static_cast<int>(keys.size());
  for (int i = 0; i < count; ++i) {
    int j = range(0, count - 1);
    if (j != i) std::swap(keys[i], keys[j]);
  }
  std::map<int, ScratchReward> rewards;
  for (int k = 0; k < count; ++k) rewards[k] = cells[keys[k]];
  return rewards;
}

void ScrapingCardSystem::OnStart() {
  // The buttons' clicks are bound in the prefab.
}

void ScrapingCardSystem::Start() {
  Node::Start();
  if (started_) return;
  started_ = true;
  if (engine::GameObject* h = hand.Get()) h->SetActive(false);
  handShown = false;
  NewCard();
}

void ScrapingCardSystem::OnEnable() {
  Node::OnEnable();
  Scratchers* s = scratchers.Get();
  if (started_ && ScratchCardPrefs::GetRemainingTimes() > 0 && s && s->isFinished) FlyAwayCard();
  RefreshButtons();
}

void ScrapingCardSystem::Update() {
  idleTime += engine::Time::deltaTime();
  if (idleTime >= handTipsTime && !handShown && isCanUse) ShowHand();
}

void ScrapingCardSystem::NewCard() {
  flying_ = false;
  if (Scratchers* s = scratchers.Get()) s->GetScratchersProgress(true);
  cardRewards = GenerateRewards();
  bool whole = rewardItems.size() == 9 &&
               std::all_of(rewardItems.begin(), rewardItems.end(), [](const auto& r) { return r.Get() != nullptr; });
  if (whole) {
    for (auto& item : rewardItems) item->SetReward(cardRewards);
  } else {
    rewardItems.clear();
    if (Node* root = rewardRoot.Get()) {
      auto children = root->transform()->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy((*it)->gameObject());
    }
    CreateRewardItems();
  }
  if (engine::Image* image = bg.Get(); image && !bgList.empty())
    image->SetSprite(bgList[Math::Random(0, static_cast<int>(bgList.size()) - 1)].shared());
  if (Node* root = rewardRoot.Get()) {
    root->StopTweens(true);
    root->transform()->SetLocalPosition({0, 0, 0});
    root->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  }
  idleTime = 0;
  RefreshButtons();
}

void ScrapingCardSystem::CreateRewardItems() {
  Node* root = rewardRoot.Get();
  engine::GameObject* prefab = itemPref.Get();
  if (!root || !prefab) return;
  for (int i = 0; i < 9; ++i) {
    engine::GameObject* go = engine::Instantiate(prefab, root->transform(), false);
    go->SetActive(true);
    if (engine::RectTransform* rt = go->rectTransform())
      rt->anchoredPosition3D = {(i % 3 - 1) * cellSpacing.x, (1 - i / 3) * cellSpacing.y, 0};
    if (RewardItem* item = go->GetComponent<RewardItem>()) {
      rewardItems.emplace_back(item);
      item->SetReward(cardRewards);
    }
  }
}

void ScrapingCardSystem::RefreshButtons() {
  const int used = ScratchCardPrefs::GetTodayUsedTimes();
  const int limit = ScratchCardPrefs::dailyLimit;
  isCanUse = ScratchCardPrefs::GetRemainingTimes() > 0;
  SetScratchersState();
  auto set = [](engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* o = go.Get()) o->SetActive(on);
  };
  if (isCanUse) {
    set(btnAd, false);
    set(btnTomorrow, false);
  } else if (used < limit) {
    set(btnAd, true);
    set(btnTomorrow, false);
  } else {
    set(btnAd, false);
    set(btnTomorrow, true);
  }
  set(btnFree, false);
  if (engine::Text* text = countTxt.Get())
    text->text = std::to_string(std::max(0, limit - used)) + "/" + std::to_string(limit);
}

void ScrapingCardSystem::SetScratchersState() {
  if (Scratchers* s = scratchers.Get()) s->isCanScrapeCard = ScratchCardPrefs::GetRemainingTimes() > 0;
}

void ScrapingCardSystem::ShowHand() {
  if (handShown) return;
  handShown = true;
  engine::GameObject* h = hand.Get();
  if (!h) return;
  h->SetActive(true);
  if (Node* node = h->GetComponent<Node>()) {
    node->StopTweens();
    node->Sequence({Tweener_Move::MoveBy(node, handMoveTime, handMove.x, handMove.y),
                    Tweener_Misc::Loops(node, engine::LoopType::Yoyo)});
  }
}

void ScrapingCardSystem::CloseHand() {
  if (!handShown) return;
  handShown = false;
  if (engine::GameObject* h = hand.Get()) {
    if (Node* node = h->GetComponent<Node>()) node->StopTweens();
    h->SetActive(false);
  }
}

void ScrapingCardSystem::OnAdButton() {
  Services::AdsManager* ads = Services::AdsManager::Ins();
  if (!ads) return;
  engine::Ref<ScrapingCardSystem> self(this);
  ads->ShowRewardedVideo("scCard", [self](bool earned) {
    if (ScrapingCardSystem* card = self.Get()) card->OnVideoResult(earned);
  });
}

void ScrapingCardSystem::OnVideoResult(bool earned) {
  if (earned) AddCard();
}

void ScrapingCardSystem::AddCard() {
  ScratchCardPrefs::SetRemainingTimes(ScratchCardPrefs::GetRemainingTimes() + 1);
  idleTime = 0;
  if (Scratchers* s = scratchers.Get(); s && s->isFinished) FlyAwayCard();
  RefreshButtons();
}

void ScrapingCardSystem::FlyAwayCard() {
  Node* root = rewardRoot.Get();
  if (!root) {
    NewCard();
    return;
  }
  if (flying_) return;
  flying_ = true;
  root->Spawn({root->Sequence({Tweener_Rotate::RotateBy(root, 1, 0, 0, 360)}),
               root->Sequence({Tweener_Move::Move(root, 1, -1000, -500, 0),
                               Tweener_Misc::Finish(root, [this] { NewCard(); })})});
}

void ScrapingCardSystem::ScrapingFinish(bool closing) {
  Scratchers* s = scratchers.Get();
  if (s && s->isFinished) return;  // one card pays once
  if (s) s->isFinished = true;
  if (engine::Graphic* cover = mask.Get()) cover->color.a = 0;
  GetReward(closing);
}

void ScrapingCardSystem::GetReward(bool) {
  for (auto& item : rewardItems)
    if (RewardItem* cell = item.Get()) cell->GetReward();
  ScratchCardPrefs::SetRemainingTimes(ScratchCardPrefs::GetRemainingTimes() - 1);
  ScratchCardPrefs::SetTodayUsedTimes(ScratchCardPrefs::GetTodayUsedTimes() + 1);
  ScratchCardPrefs::SetUsedTimes(ScratchCardPrefs::GetUsedTimes() + 1);
  ++paidCards;
  RefreshButtons();
}

void ScrapingCardSystem::OnBack() {
  Scratchers* s = scratchers.Get();
  if (!isCanUse && s && s->isCanScrapeCard && !s->isFinished) ScrapingFinish(true);
  gameObject()->SetActive(false);
  if (ScratchersEnterBtn* button = ScratchCardManager::instance().enterButton.Get()) {
    button->ShowBtnAnim();
    button->UpdateData();
  }
}

void ScrapingCardSystem::OnMaskClicked() {
  if (ScratchCardPrefs::GetRemainingTimes() > 0 || ScratchCardPrefs::GetTodayUsedTimes() >= ScratchCardPrefs::dailyLimit)
    return;
  engine::GameObject* go = btnAd.Get();
  Node* node = go ? go->GetComponent<Node>() : nullptr;
  if (!node) return;
  node->StopTweens();
  node->Sequence({Tweener_Scale::Scale(node, 0.2, 1.2), Tweener_Misc::Loops(node, 6, engine::LoopType::Yoyo)});
}

void ScrapingCardSystem::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("spSpinItemCoin", spSpinItemCoin);
  b.Field("spSpinItemMeiyuan", spSpinItemMeiyuan);
  b.Field("spSpinItemEmpty", spSpinItemEmpty);
  b.Field("btnAd", btnAd);
  b.Field("btnFree", btnFree);
  b.Field("btnTomorrow", btnTomorrow);
  b.Field("btnBack", btnBack);
  b.Field("maskBtn", maskBtn);
  b.Field("countTxt", countTxt);
  b.Field("rewardRoot", rewardRoot);
  b.Field("mask", mask);
  b.Field("bg", bg);
  b.Field("itemPref", itemPref);
  b.Field("bgList", bgList);
  b.Field("scratchers", scratchers);
  b.Field("hand", hand);
  b.Field("handTipsTime", handTipsTime);
  b.Field("cellSpacing", cellSpacing);
  b.Field("handMove", handMove);
  b.Field("handMoveTime", handMoveTime);
}

}  // namespace Quarno::Scratch

ENGINE_REGISTER_COMPONENT(Quarno::Scratch::RewardItem);
ENGINE_REGISTER_COMPONENT(Quarno::Scratch::ScrapingCardSystem);
ENGINE_REGISTER_METHOD(Quarno::Scratch::ScrapingCardSystem, OnAdButton);
ENGINE_REGISTER_METHOD(Quarno::Scratch::ScrapingCardSystem, OnBack);
ENGINE_REGISTER_METHOD(Quarno::Scratch::ScrapingCardSystem, OnMaskClicked);
