// DisplayCurrency: the currency bar at the top of both scenes (player level with its experience bar, gold with
// the profit per second, diamonds), following the board record's change events, and the coin and diamond
// bursts that fly to it. DisplayFlyGold: the floating gold label over a board place.
#pragma once

#include <functional>

#include "app/merged_controller.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/node.h"
#include "framework/pool.h"
#include "framework/text.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application::Widgets {

class DisplayCurrency : public Node, public MergedCurrencyView {
 public:
  using Action = std::function<void()>;
  /* SCENE FIELDS */
  engine::Ref<Quarno::Entities::Button> nodeDiamond;  // the diamond counter (also the diamond flights' target)
  engine::Ref<Quarno::Entities::Text> txtDiamond;
  engine::Ref<Node> nodeGold;
  engine::Ref<Quarno::Entities::Text> txtGold, txtProfit;
  engine::Ref<Node> nodeLv;
  engine::Ref<Quarno::Entities::Text> txtLv;
  engine::Ref<Node> nodeLvProgress;  // its fill is the experience
  engine::Ref<Node> nodeEff;         // parent of the flying images
  engine::Ref<Node> nodeBigBall;     // not used by the code
  engine::Ref<Pool> poolImgGold, poolImgDiamond;
  engine::Ref<engine::AudioSource> audioCoinIn;
  /* RUN-TIME */
  float flyTargetY = 0;  // the y the diamond burst flies to

  /* CHANGE HANDLERS (the record's events) */
  void OnExpChange();
  void OnGoldChange();
  void OnDiamondChange();
  // The board look: the level and gold groups shown; HideMerge hides them.
  void ShowMerge() override;
  void HideMerge();
  // 30 to 70 coins in ten waves from (x, y, z) of nodeEff to the gold counter; `done` when the last lands
  // (at once without nodeEff). `source` is not read.
  void ShowAddGoldBuff(Node* source, float x, float y, float z, Action done) override;
  // Rows of diamonds from (x, y, z) to the gold group's x and flyTargetY; `done` when the last lands.
  void ShowAddDiamond(float x, float y, float z, Action done);
  // Five diamonds rising from `parent`; `done` when the last has gone.
  void ShowAddDiamond(Node* parent, Action done);
  void OnBtnMoney() {}
  void OnHpChange() {}
  void PlayGoldBuff() {}
  // The bar's fill for an experience: 0.2 + 0.8 x exp / (maxExp + 1).
  static double ExpFill(int exp, int maxExp);
  // Subscribed to the record's events (exactly while created).
  bool subscribed() const { return expSub_ != 0; }

  void OnCreate() override;
  void OnDestroyed() override;
  void Bind(engine::FieldBinder& b) override;

 protected:
  // A scene unload disables, then destroys the bar: both end the subscriptions too.
  void OnDisable() override;
  void OnDestroy() override;
  void OnEnable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Refresh();
  void RefreshProfit();
  // One pooled image from `pool` under nodeEff flying from `from` to `to`; `landed` when it arrives.
  void LaunchCoin(Pool* pool, engine::Vector3 from, engine::Vector3 to, float wait, float time, bool spin,
                  std::function<void()> landed);
  engine::SubscriptionId expSub_ = 0, goldSub_ = 0, diamondSub_ = 0;
};

class DisplayFlyGold : public Node {
 public:
  engine::Ref<Node> nodeGold;
  engine::Ref<Quarno::Entities::Text> txtGold;
  void SetGold(double amount);
  void Bind(engine::FieldBinder& b) override;
};

}  // namespace Quarno::Application::Widgets
