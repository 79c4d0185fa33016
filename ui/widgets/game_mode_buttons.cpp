/*
 * Draws the level and endless mode buttons and the best-score labels from the run counter. Both
 * buttons refresh through OnDataUpdate on creation and on later enabling, while ChangeState only
 * swaps arrow pictures and text colours. The endless refresh may also refill and store tickets
 * before it picks the locked or open look. DisplayScore rebuilds its look each time it is shown,
 * whereas DisplayScoreShare checks the score in Update and writes only on a change.
 */
#include "ui/widgets/game_mode_buttons.h"
#include "ui/widgets/labels.h"

#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "framework/node_color.h"
#include "framework/node_misc.h"
#include "framework/node_scale.h"
#include "framework/storage.h"
#include "framework/times.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Widgets {

namespace {

// Null when there is no controller or it holds no counter; callers check for that.
Counter* RunCounter() {
  Controller* app = Controller::Instance();
  return app ? app->counter.get() : nullptr;
}

// Without a Localization the key itself is returned, so "Level {0}" still works as a template.
std::string Tr(const std::string& key) {
  Localization* l = Localization::GetInstance();
  return l ? l->Translate(key) : key;
}

void ShowIf(Node* n, bool on) {
  if (!n) return;
  if (on)
    n->Create(true);
  else
    n->Destroy(true);
}

void Tint(Node* n, const engine::Color& c) {
  if (n) Node_Color::SetColor(n, c);
}

// The arrows' picture, keeping their size.
void Arrows(Node* left, Node* right, const engine::AssetRef<engine::Sprite>& sprite) {
  // An unset sprite leaves the present arrows alone instead of blanking them.
  if (!sprite) return;
  for (Node* n : {left, right})
    if (engine::Image* image = n ? n->gameObject()->GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite.shared());
}

}  // namespace

/* NORMAL */

void GameNormalButton::OnCreate() {
  Button::OnCreate();
  OnDataUpdate();
}

void GameNormalButton::OnEnable() {
  // Before creation this does nothing, as OnCreate does the first refresh itself.
  if (states.create) OnDataUpdate();
}

void GameNormalButton::OnDataUpdate() {
  Counter* c = RunCounter();
  // Shows level 1 when there is no counter.
  if (txtLv) Labels::Set(txtLv.Get(), TextFormat(Tr("Level {0}"), {std::to_string(c ? c->values.level : 1)}));
}

void GameNormalButton::ChangeState(bool selected) {
  Arrows(leftArrow.Get(), rightArrow.Get(), selected ? spSel : spUnSel);
  const engine::Color& c = selected ? ModeColors::white : ModeColors::grey;
  Tint(txtLv.Get(), c);
  Tint(txtName.Get(), c);
}

void GameNormalButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("leftArrow", leftArrow);
  b.Field("rightArrow", rightArrow);
  b.Field("txtName", txtName);
  b.Field("txtLv", txtLv);
  b.Field("spSel", spSel);
  b.Field("spUnSel", spUnSel);
}

/* ENDLESS */

void GameEndlessButton::OnCreate() {
  Button::OnCreate();
  OnDataUpdate();
}

void GameEndlessButton::OnEnable() {
  if (states.create) OnDataUpdate();
}

// The refill comes before the lock test, so it also runs while the mode is locked. The open and
// locked node groups are then switched in opposite ways, so one replaces the other.
void GameEndlessButton::OnDataUpdate() {
  Counter* c = RunCounter();
  if (!c) return;
  // The daily refill, as the run progress does it.
  if (Times::Now() >= c->values.nextTickTime) {
    // Counts of 0 or 1 are raised to the daily number; 2 or more stay as they are. The next time
    // moves on in both cases, so the check passes once per day.
    if (c->values.ticket <= 1) c->values.ticket = Counter::ticketsPerDay;
    c->values.nextTickTime = Times::DayFirstSecond() + Times::Hours(24);
    Storage::SetInt("values.ticket", c->values.ticket);
    Storage::SetInt("values.nextTickTime", c->values.nextTickTime);
    Storage::Save();
  }
  const bool locked = c->values.level < Counter::endlessUnlockLevel;
  SetInteractions(!locked);
  for (Node* n : {static_cast<Node*>(txtName.Get()), static_cast<Node*>(txtScore.Get()),
                  static_cast<Node*>(txtTicket.Get()), nodeTicket.Get()})
    ShowIf(n, !locked);
  for (Node* n : {static_cast<Node*>(txtLockLv.Get()), static_cast<Node*>(txtLockName.Get()), nodeLock.Get()})
    ShowIf(n, locked);
  if (locked) {
    if (txtLockLv)
      Labels::Set(txtLockLv.Get(), TextFormat(Tr("Level {0} is on"), {std::to_string(Counter::endlessUnlockLevel)}));
    // The locked button is drawn grey, and the return skips the ticket and score texts, which are
    // hidden in this look.
    ChangeState(false);
    return;
  }
  if (txtTicket) Labels::Set(txtTicket.Get(), std::to_string(c->values.ticket) + "/2");
  if (txtScore) Labels::Set(txtScore.Get(), std::to_string(c->values.score.endlessBest) + "m");
}

void GameEndlessButton::ChangeState(bool selected) {
  Arrows(leftArrow.Get(), rightArrow.Get(), selected ? spSel : spUnSel);
  const engine::Color& c = selected ? ModeColors::white : ModeColors::grey;
  for (Node* n : {txtName.Get(), txtScore.Get(), txtTicket.Get(), txtLockLv.Get(), txtLockName.Get()}) Tint(n, c);
}

void GameEndlessButton::Bind(engine::FieldBinder& b) {
  Button::Bind(b);
  b.Field("controller", controller);
  b.Field("leftArrow", leftArrow);
  b.Field("rightArrow", rightArrow);
  b.Field("nodeTicket", nodeTicket);
  b.Field("nodeLock", nodeLock);
  b.Field("txtName", txtName);
  b.Field("txtScore", txtScore);
  b.Field("txtTicket", txtTicket);
  b.Field("txtLockLv", txtLockLv);
  b.Field("txtLockName", txtLockName);
  b.Field("spSel", spSel);
  b.Field("spUnSel", spUnSel);
}

/* SCORES */

void DisplayScore::OnCreate() {
  Entity::OnCreate();
  Show();
}

void DisplayScore::OnEnable() {
  if (states.create) Show();
}

void DisplayScore::Show() {
  // Loops from an earlier showing must stop before scale and colour are reset; otherwise they
  // would go on changing the values set below.
  StopTweens(false);
  for (Node* n : {icon.Get(), static_cast<Node*>(text.Get())})
    if (n) n->StopTweens(false);
  Node_Scale::SetScale(this, 1.0);
  Tint(icon.Get(), ModeColors::gold);
  Counter* c = RunCounter();
  if (!c) return;
  const bool endless = c->mode == CounterMode::ENDLESS;
  if (text) {
    // Fill keeps the label's template, so the next showing can fill it again; Set would overwrite
    // the template with the number.
    Labels::Fill(text.Get(), std::vector<int>{endless ? c->values.score.endlessBest : c->values.score.best});
    Tint(text.Get(), ModeColors::gold);
  }
  // Without a new best the display stays still, gold and at normal size.
  if (!c->values.score.newBest) return;
  auto sine = [](engine::Tween t) {
    if (t) t.SetEase(engine::Ease::InOutSine);
  };
  // Growing to 1.1 and shrinking back take 0.3 seconds each. The colour steps below use the same
  // times, so size and colour both repeat every 0.6 seconds and stay in step.
  sine(Tweener_Scale::Scale(this, 0.3, 1.1));
  sine(Tweener_Scale::Scale(this, 0.3, 1.0));
  Tweener_Misc::Loops(this);
  // Closes the looping chain, so tweens added later start a new one.
  Sequence();
  for (Node* n : {icon.Get(), static_cast<Node*>(text.Get())}) {
    if (!n) continue;
    sine(Tweener_Color::Color(n, 0.3, ModeColors::white));
    sine(Tweener_Color::Color(n, 0.3, ModeColors::gold));
    Tweener_Misc::Loops(n);
    n->Sequence();
  }
}

void DisplayScore::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("icon", icon);
  b.Field("text", text);
}

void DisplayScoreShare::Update() {
  Counter* c = RunCounter();
  // shown_ starts at -1, so a best score of 0 is still written the first time.
  if (!c || !text || c->values.score.best == shown_) return;
  shown_ = c->values.score.best;
  text->SetData(std::vector<int>{shown_});
}

void DisplayScoreShare::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("icon", icon);
  b.Field("text", text);
}

}  // namespace Quarno::Application::Widgets

ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::GameNormalButton);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::GameEndlessButton);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayScore);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayScoreShare);
