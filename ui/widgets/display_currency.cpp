/*
 * Keeps the level, gold, profit and diamond displays in step with the game record and plays bursts
 * of pooled images. OnCreate and OnEnable subscribe to the record's static events and draw
 * everything once; after that each event redraws its own part, until a disable or destroy path
 * unsubscribes. The bursts do not change the record. Their landing callbacks share one Burst
 * counter, which runs the caller's action after the last image has landed or been stopped.
 */
#include "ui/widgets/display_currency.h"
#include "ui/widgets/labels.h"

#include <memory>
#include <string>

#include "data/app_context.h"
#include "engine/audio/audio_source.h"
#include "data/game_data_dao.h"
#include "data/localization.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "framework/math.h"
#include "framework/money_format.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_position.h"
#include "framework/node_progress.h"
#include "framework/sound.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Widgets {

namespace {

GameDataDao* Dao() { return AppContext::Get().Dao(); }

// Queues a 0.1 second step to the given scale and another back to 1; Sequence then plays them in
// that order.
void Pulse(Node* node, double scale) {
  if (!node) return;
  Tweener_Scale::Scale(node, 0.1, scale);
  Tweener_Scale::Scale(node, 0.1, 1.0);
  node->Sequence();
}

// Counts the images of one burst still in flight and runs `done` when the last has landed.
struct Burst {
  int inFlight = 0;
  bool launched = false;  // every image has been started
  std::function<void()> done;
  void Landed() {
    --inFlight;
    Check();
  }
  // The launched flag holds the action back while the loop is still starting images. Without it, a
  // first image that lands at once would take the count from 1 to 0 and run the action before the
  // others had started.
  void Check() {
    if (!launched || inFlight > 0 || !done) return;
    // Moved out and cleared before the call, so a further Check made from inside the action finds
    // nothing to run. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    auto f = std::move(done);
    done = nullptr;
    f();
  }
};

}  // namespace

// The bar starts at 0.2 even with no experience, and the added 1 keeps the divisor above zero when
// maxExp is 0. With maxExp 99, exp 50 gives 0.2 + 0.8 x 0.5 = 0.6, and exp 99 gives 0.992, just
// short of full.
double DisplayCurrency::ExpFill(int exp, int maxExp) {
  return 0.2 + 0.8 * static_cast<double>(exp) / (static_cast<double>(maxExp) + 1.0);
}

// expSub_ stands for all three subscriptions, which are made and ended together, so a second call
// adds no duplicate handlers. The handlers capture a bare this and must be removed before the
// object goes away.
void DisplayCurrency::Subscribe() {
  if (expSub_) return;
  expSub_ = GameDataDao::OnExpChange.Subscribe(this, [this] { OnExpChange(); });
  goldSub_ = GameDataDao::OnGoldChange.Subscribe(this, [this] { OnGoldChange(); });
  diamondSub_ = GameDataDao::OnDiamondChange.Subscribe(this, [this] { OnDiamondChange(); });
}

// Several teardown callbacks lead here one after another; the first clears the ids and the later
// ones return at once.
void DisplayCurrency::Unsubscribe() {
  if (!expSub_) return;
  GameDataDao::OnExpChange.Unsubscribe(expSub_);
  GameDataDao::OnGoldChange.Unsubscribe(goldSub_);
  GameDataDao::OnDiamondChange.Unsubscribe(diamondSub_);
  expSub_ = goldSub_ = diamondSub_ = 0;
}

void DisplayCurrency::OnCreate() {
  Node::OnCreate();
  Subscribe();
  Refresh();
  const int h = static_cast<int>(engine::Input::screenHeight());
  const float w = static_cast<float>(engine::Input::screenWidth());
  const float gy = nodeGold ? Node_Position::GetPositionY(nodeGold.Get()) : 0.0f;
  // The height is halved as an integer, so 1921 gives 960.
  flyTargetY = gy + static_cast<float>(h / 2);
  // Screens wider than 1:2 use a fixed offset of 960 instead of half the height. 1080 x 1920 has a
  // ratio of 0.5625 and takes the fixed offset, while 1080 x 2400 has 0.45 and keeps 1200. The
  // test of h comes first because it guards the division.
  if (h > 0 && w / static_cast<float>(h) > 0.5f) flyTargetY = gy + 960.0f;
}

void DisplayCurrency::OnDestroyed() {
  Unsubscribe();
  Node::OnDestroyed();
}

void DisplayCurrency::OnDisable() {
  Node::OnDisable();
  Unsubscribe();
}

void DisplayCurrency::OnDestroy() { Unsubscribe(); }

void DisplayCurrency::OnEnable() {
  // Shown again without a new creation (its object re-enabled): follow the record again.
  if (!states.create) return;
  // Changes made while the bar was disabled reached no handler, so the full Refresh after
  // subscribing catches up with them.
  Subscribe();
  Refresh();
}

void DisplayCurrency::Refresh() {
  GameDataDao* dao = Dao();
  if (!dao) return;
  const GameDataModel& m = dao->dataModel;
  if (txtLv) Labels::Set(txtLv.Get(), std::to_string(m.playerLevel));
  if (nodeLvProgress) Node_Progress::SetProgress(nodeLvProgress.Get(), ExpFill(m.exp, m.maxExp));
  if (txtGold) Labels::Set(txtGold.Get(), MoneyFormat::Default(m.gold));
  if (txtDiamond) Labels::Set(txtDiamond.Get(), std::to_string(m.diamond));
  RefreshProfit();
}

// Profit has no event of its own among the subscriptions, so it is redrawn with the whole bar and
// after each gold change. Without a Localization instance the unit falls back to "s".
void DisplayCurrency::RefreshProfit() {
  GameDataDao* dao = Dao();
  if (!dao || !txtProfit) return;
  const std::string unit = Localization::GetInstance() ? Localization::GetInstance()->Translate("secondDen") : "s";
  Labels::Set(txtProfit.Get(), MoneyFormat::Default(dao->dataModel.profitPerSecond) + "/" + unit);
}

void DisplayCurrency::OnExpChange() {
  GameDataDao* dao = Dao();
  if (!dao) return;
  if (txtLv) Labels::Set(txtLv.Get(), std::to_string(dao->dataModel.playerLevel));
  if (nodeLvProgress)
    Node_Progress::SetProgress(nodeLvProgress.Get(), ExpFill(dao->dataModel.exp, dao->dataModel.maxExp));
}

// The pulse belongs to changes only; Refresh sets the same label without it, so showing the bar
// does not animate the number.
void DisplayCurrency::OnGoldChange() {
  GameDataDao* dao = Dao();
  if (!dao) return;
  if (txtGold) {
    Labels::Set(txtGold.Get(), MoneyFormat::Default(dao->dataModel.gold));
    Pulse(txtGold.Get(), 1.3);
  }
  RefreshProfit();
}

void DisplayCurrency::OnDiamondChange() {
  GameDataDao* dao = Dao();
  if (!dao) return;
  if (txtDiamond) {
    Labels::Set(txtDiamond.Get(), std::to_string(dao->dataModel.diamond));
    Pulse(txtDiamond.Get(), 1.2);
  }
}

void DisplayCurrency::ShowMerge() {
  if (nodeLv) nodeLv->Create(true);
  if (nodeGold) nodeGold->Create(true);
}

void DisplayCurrency::HideMerge() {
  if (nodeLv) nodeLv->Destroy(true);
  if (nodeGold) nodeGold->Destroy(true);
}

// Each Sequence call closes the steps queued before it, so the fade, the optional spin and the
// flight run side by side on one coin. If the pool gives no image, landed runs at once, which lets
// the burst's count still come down to zero.
void DisplayCurrency::LaunchCoin(Pool* pool, engine::Vector3 from, engine::Vector3 to, float wait, float time,
                                 bool spin, std::function<void()> landed) {
  Node* coin = pool ? pool->Create() : nullptr;
  if (!coin) {
    landed();
    return;
  }
  Node_Misc::SetParent(coin, nodeEff.Get(), false);
  Node_Position::SetPosition(coin, from);
  // The coin stays invisible while it waits. Its fade starts 0.05 seconds after the flight does: a
  // wait of 0.12 means flying from 0.12 and fading in from 0.17.
  Node_Color::SetFade(coin, 0.0);
  Tweener_Delay::Delay(coin, wait + 0.05);
  Tweener_Color::Fade(coin, 0.1, 1.0);
  coin->Sequence();
  if (spin) {
    Tweener_Delay::Delay(coin, wait);
    Tweener_Rotate::RotateBy(coin, time, 0, 720, 0);
    coin->Sequence();
  }
  // The landing counts once, also when the flight is stopped before it lands.
  auto once = std::make_shared<std::function<void()>>(std::move(landed));
  auto land = [once] {
    if (!*once) return;
    // Emptied before the call, so a kill callback that comes after the finish, or during it, does
    // not count the same coin twice.
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  // The finish callback holds a Ref and looks the coin up again, because the coin may be gone by
  // then.
  engine::Ref<Node> ref(coin);
  Tweener_Delay::Delay(coin, wait);
  Tweener_Move::Move(coin, time, to.x, to.y, to.z);
  coin->GetSequence().OnKill(land);
  Tweener_Misc::Finish(coin, [land, ref] {
    land();
    if (Node* c = ref.Get()) c->Destroy(true);
  });
  coin->Sequence();
}

void DisplayCurrency::ShowAddGoldBuff(Node* /*source*/, float x, float y, float z, Action done) {
  if (!nodeEff) {
    if (done) done();
    return;
  }
  if (audioCoinIn) Audio::Sound::Play(audioCoinIn.Get());
  auto burst = std::make_shared<Burst>();
  burst->done = std::move(done);
  for (int i = 0; i < 10; ++i) {
    const int n = Math::Random(3, 7);
    for (int k = 0; k < n; ++k) {
      // The start is spread up to 300 to either side of x and from 30 below y to 70 above it. The
      // end lies within 100 of the centre line, at a height of 800 to 900.
      const int a = Math::Random(0, 600), b = Math::Random(0, 100), c = Math::Random(0, 200), d = Math::Random(0, 100);
      const float t = Math::Random(0.1f, 0.5f);
      // Counted before the launch, because LaunchCoin can report a landing before it returns.
      ++burst->inFlight;
      LaunchCoin(poolImgGold.Get(), {x + a - 300, y + b - 30, z}, {static_cast<float>(c - 100), 900.0f - d, 0},
                 i * 0.04f, t, true, [burst] { burst->Landed(); });
    }
  }
  burst->launched = true;
  // If no coin could be made, the landings have already been counted, and this call is the one
  // that runs the action.
  burst->Check();
}

void DisplayCurrency::ShowAddDiamond(float x, float y, float z, Action done) {
  if (!nodeEff) {
    if (done) done();
    return;
  }
  auto burst = std::make_shared<Burst>();
  burst->done = std::move(done);
  const float gx = nodeGold ? Node_Position::GetPositionX(nodeGold.Get()) : 0.0f;
  for (int i = 0; i < 5; ++i) {
    const int n = Math::Random(1, 4);
    for (int j = 0; j < n; ++j) {
      const int e = Math::Random(0, 100), f = Math::Random(10, 30);
      const float t = Math::Random(0.1f, 0.5f);
      ++burst->inFlight;
      // Images in a row stand 150 apart, with up to 50 of scatter either way. For n = 3 the
      // offsets from x before the scatter are -225, -75 and 75.
      LaunchCoin(poolImgDiamond.Get(), {x - n * 75.0f + j * 150.0f + e - 50, y, z},
                 {gx - static_cast<float>(f), flyTargetY, 0}, i * 0.04f, t, true, [burst] { burst->Landed(); });
    }
  }
  burst->launched = true;
  burst->Check();
}

void DisplayCurrency::ShowAddDiamond(Node* parent, Action done) {
  if (audioCoinIn) Audio::Sound::Play(audioCoinIn.Get());
  auto burst = std::make_shared<Burst>();
  burst->done = std::move(done);
  Pool* pool = poolImgDiamond.Get();
  for (int k = 1; k <= 5; ++k) {
    Node* d = pool ? pool->Create() : nullptr;
    // A missing image is skipped before it is counted, so it owes no landing.
    if (!d) continue;
    ++burst->inFlight;
    Node_Misc::SetParent(d, parent, false);
    Node_Position::SetPosition(d, 0.0, 0.0, 0.0);
    Node_Color::SetFade(d, 0.0);
    // The rise and the fade are separate sequences with the same delay. The rise takes 0.2
    // seconds, and so do the fade in, hold and fade out: 0.05 + 0.1 + 0.05. The fifth diamond
    // starts at 0.5 and is gone at 0.7, so a change to one sequence needs the same change in the
    // other.
    Tweener_Delay::Delay(d, k * 0.1);
    Tweener_Move::MoveBy(d, 0.2, 0, 400, 0);
    d->Sequence();
    auto once = std::make_shared<bool>(false);
    // Both the kill and the finish of the sequence call this; the shared flag lets only the first
    // of them lower the count.
    auto land = [burst, once] {
      if (*once) return;
      *once = true;
      burst->Landed();
    };
    engine::Ref<Node> ref(d);
    Tweener_Delay::Delay(d, k * 0.1);
    Tweener_Color::Fade(d, 0.05, 1.0);
    Tweener_Delay::Delay(d, 0.1);
    Tweener_Color::Fade(d, 0.05, 0.0);
    d->GetSequence().OnKill(land);
    Tweener_Misc::Finish(d, [land, ref] {
      land();
      if (Node* n = ref.Get()) n->Destroy(true);
    });
    d->Sequence();
  }
  burst->launched = true;
  burst->Check();
}

void DisplayCurrency::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("nodeDiamond", nodeDiamond);
  b.Field("txtDiamond", txtDiamond);
  b.Field("nodeGold", nodeGold);
  b.Field("txtGold", txtGold);
  b.Field("txtProfit", txtProfit);
  b.Field("nodeLv", nodeLv);
  b.Field("txtLv", txtLv);
  b.Field("nodeLvProgress", nodeLvProgress);
  b.Field("nodeEff", nodeEff);
  b.Field("nodeBigBall", nodeBigBall);
  b.Field("poolImgGold", poolImgGold);
  b.Field("poolImgDiamond", poolImgDiamond);
  b.Field("audioCoinIn", audioCoinIn);
}

// Uses the same money format as the bar's gold label, so equal amounts read alike in both places.
void DisplayFlyGold::SetGold(double amount) {
  if (txtGold) Labels::Set(txtGold.Get(), MoneyFormat::Default(amount));
}

void DisplayFlyGold::Bind(engine::FieldBinder& b) {
  Node::Bind(b);
  b.Field("nodeGold", nodeGold);
  b.Field("txtGold", txtGold);
}

}  // namespace Quarno::Application::Widgets

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayCurrency);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayFlyGold);
