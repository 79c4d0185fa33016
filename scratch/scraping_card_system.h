// ScrapingCardSystem: the scratch-card panel of the run scene. Nine cells with hidden rewards under the
// scratch surface; a card is ready while the remaining count is above 0, more come from rewarded videos
// (at most dailyLimit paid a day). A finished card pays every cell once.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "framework/node.h"

namespace engine {
class Image;
class Graphic;
class Text;
class GameObject;
}  // namespace engine

namespace Quarno::Scratch {

class Scratchers;

enum class ScratchRewardType { Coin = 0, Diamond = 1, Empty = 2 };

struct ScratchReward {
  ScratchRewardType type = ScratchRewardType::Empty;
  int count = 0;
};

class ScrapingCardSystem;

// One cell of the card.
class RewardItem : public Node {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> count;
  ScratchReward reward;
  int Index() const;
  void SetReward(const std::map<int, ScratchReward>& rewards);
  void UpdateView();
  // Pays the cell: credits its amount (saved soon) and flies its icons to the diamond counter.
  void GetReward();
  void Bind(engine::FieldBinder& b) override;
};

class ScrapingCardSystem : public Node {
 public:
  /* SET IN THE PREFAB */
  engine::AssetRef<engine::Sprite> spSpinItemCoin, spSpinItemMeiyuan, spSpinItemEmpty;
  engine::Ref<engine::GameObject> btnAd, btnFree, btnTomorrow, btnBack, maskBtn;
  engine::Ref<engine::Text> countTxt;
  engine::Ref<Node> rewardRoot;
  engine::Ref<engine::Graphic> mask;  // the scratch surface's picture
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::GameObject> itemPref;
  std::vector<engine::AssetRef<engine::Sprite>> bgList;
  engine::Ref<Scratchers> scratchers;
  engine::Ref<engine::GameObject> hand;
  float handTipsTime = 3;
  engine::Vector2 handMove{60, 40};  // the hand hint's rub, there and back
  float handMoveTime = 0.5f;
  engine::Vector2 cellSpacing{200, 200};  // distance between the cells of the 3 x 3 grid

  /* RUN-TIME */
  bool isCanUse = false;
  std::vector<engine::Ref<RewardItem>> rewardItems;
  std::map<int, ScratchReward> cardRewards;
  float idleTime = 0;
  bool handShown = false;
  int paidCards = 0;  // cards this panel paid (tests)

  // Nine rewards: 3 to 9 diamond cells summing to 40..59 (50..99 from 7 cells), the rest empty, shuffled.
  static std::map<int, ScratchReward> GenerateRewards();

  void NewCard();
  void RefreshButtons();
  void SetScratchersState();
  void ShowHand();
  void CloseHand();
  void OnAdButton();
  void OnVideoResult(bool earned);
  void AddCard();
  void FlyAwayCard();
  void ScrapingFinish(bool closing);
  void GetReward(bool closing);
  void OnBack();
  void OnMaskClicked();
  void CardStartSetting() {}

  void Bind(engine::FieldBinder& b) override;

 protected:
  void OnStart() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CreateRewardItems();
  bool started_ = false;
  bool flying_ = false;
};

}  // namespace Quarno::Scratch
