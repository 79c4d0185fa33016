/*
 * Shows the current mission with a counting progress bar and runs the offer to skip it as a chain
 * of steps. OnCreate may open the offer, OnSkip starts the payment, and OnVideoResult replaces the
 * mission before CollapsePanel and ShowNextMission animate the change. The steps follow one
 * another through tween and payment callbacks, with offering_ telling whether a press on the skip
 * button counts. The mission is looked up afresh on each creation, because a skip replaces it.
 */
#include "ui/widgets/display_missions.h"

#include "app/controller.h"
#include "app/saves.h"
#include "app/slope_controller.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_manager.h"
#include "framework/node_progress.h"
#include "framework/node_scale.h"
#include "framework/node_size.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/screens/finish.h"

namespace Quarno::Application::Widgets {

namespace {

// The mission stays owned by taskBiz, so the pointer must not be kept across a skip. It is null
// when the controller, its taskBiz or the mission is absent.
Mission* CurrentMission() {
  Controller* app = Controller::Instance();
  return app && app->taskBiz ? app->taskBiz->mission.get() : nullptr;
}

// A whole of zero counts as no progress; 3 of 12 gives 0.25.
double Share(int part, int whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole); }

}  // namespace

/* PROGRESS BAR */

void DisplayMissionsProgress::OnCreate() {
  Entity::OnCreate();
  Mission* m = CurrentMission();
  if (!m) return;
  // Copied out as plain numbers, so the running counter does not depend on a mission that may be
  // replaced. With start 20, current 10 and complete 50, the bar fills from 0.4 to 0.6 while the
  // text counts from 20 to 30.
  const int start = m->values.start, current = m->values.current, complete = m->values.complete;
  if (Node* fg = foreground.Get()) {
    Node_Progress::SetProgress(fg, Share(start, complete));
    Tweener_Delay::Delay(fg, delay);
    Tweener_Progress::Progress(fg, time, Share(start + current, complete)).SetEase(engine::Ease::InOutSine);
    fg->Sequence();
  }
  if (Quarno::Entities::Text* t = text.Get()) t->SetData(std::vector<int>{start, complete});
  // The node can be created again while an earlier count is still running; two counters would
  // write to the same label.
  if (counter_) counter_.Kill();
  engine::Ref<Quarno::Entities::Text> label(text.Get());
  engine::Tween tween = engine::TweenManager::Default().Value(
      static_cast<float>(start), static_cast<float>(start + current), time, [label, complete](float v) {
        // The cast drops the fraction, so 29.9 still reads 29 and a number appears only once it is
        // reached.
        if (auto* t = label.Get()) t->SetData(std::vector<int>{static_cast<int>(v), complete});
      });
  // Delay, duration and easing match those of the bar, which keeps the number and the fill moving
  // together.
  tween.SetEase(engine::Ease::InOutSine).SetDelay(delay);
  counter_ = tween;
}

void DisplayMissionsProgress::OnDestroyed() {
  // The counter runs on the default TweenManager, not as a step of this node, so it is stopped by
  // hand.
  if (counter_) counter_.Kill();
  Entity::OnDestroyed();
}

void DisplayMissionsProgress::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("text", text);
  b.Field("background", background);
  b.Field("foreground", foreground);
  b.Field("delay", delay);
  b.Field("time", time);
}

/* PANEL */

void DisplayMissions::Buttons::Bind(engine::FieldBinder& b) { b.Field("skip", skip); }

void DisplayMissions::Texts::Bind(engine::FieldBinder& b) {
  b.Field("title", title);
  b.Field("description", description);
}

void DisplayMissions::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("size", size);
  b.Field("skipSize", skipSize);
  b.Field("collapsedSize", collapsedSize);
  b.Field("offerDelay", offerDelay);
  b.Field("attemptsBeforeSkip", attemptsBeforeSkip);
  b.Field("roomMove", roomMove);
  b.Field("skipIn", skipIn);
  b.Field("skipLeaveDelay", skipLeaveDelay);
  b.Field("panelOut", panelOut);
  b.Field("panelIn", panelIn);
}

void DisplayMissions::OnCreate() {
  Entity::OnCreate();
  offering_ = false;
  // An earlier offer or collapse may have left another size, so each creation starts from the
  // recipe's own.
  Node_Size::SetSize(this, recipes.size.x, recipes.size.y);
  if (progress) progress->Create(true);
  Mission* m = CurrentMission();
  if (!m) return;
  if (texts.description) texts.description->SetText(m->GetDescription());
  if (texts.title) texts.title->SetData(std::vector<int>{m->GetIndex(), 100});
  Controller* app = Controller::Instance();
  // The comparison is strict: with a limit of 4, the offer first appears at 5 attempts, and only
  // in the FINISH state.
  if (app && app->state == AppState::FINISH && m->values.attempts > recipes.attemptsBeforeSkip) {
    // The order matters: after the delay the finish buttons move away, then the panel grows into
    // the space, and the skip button comes last.
    Tweener_Delay::Delay(this, recipes.offerDelay);
    Tweener_Misc::Finish(this, [this] { MakeRoomForSkip(recipes.roomMove); });
    Tweener_Size::Size(this, 0.6, recipes.skipSize.x, recipes.skipSize.y)
        .SetEase(engine::Ease::OutElastic, 0.0f, 0.6f);
    Tweener_Misc::Finish(this, [this] { ShowSkipButton(); });
    Sequence();
  }
}

void DisplayMissions::OnDestroyed() {
  if (progress) progress->Destroy(true);
  if (buttons.skip) buttons.skip->Destroy(true);
  offering_ = false;
  Entity::OnDestroyed();
}

// The moves are relative, so opening with 130 and collapsing with -130 bring the buttons back to
// where they were. Nothing moves when the screen is not a Finish.
void DisplayMissions::MakeRoomForSkip(float dy) {
  SlopeController* slope = Scene();
  auto* finish = slope ? dynamic_cast<Screens::Finish*>(slope->screens.finish.Get()) : nullptr;
  if (!finish) return;
  for (Node* b : finish->RoomButtons()) {
    Tweener_Move::MoveBy(b, 0.6, 0, dy).SetEase(engine::Ease::OutElastic, 0.0f, 0.6f);
    b->Sequence();
  }
}

void DisplayMissions::ShowSkipButton() {
  Quarno::Entities::Button* skip = buttons.skip.Get();
  if (!skip) return;
  // Set before the entrance plays, so a press during the animation already counts.
  offering_ = true;
  recipes.skipIn.Play(skip);
}

void DisplayMissions::OnSkip() {
  if (!offering_) return;
  pay_.button = buttons.skip;
  // The offer stays open while the payment is pending; OnVideoResult closes it only when the video
  // was earned.
  pay_.Pay(video, [this](bool earned) { OnVideoResult(earned); });
}

void DisplayMissions::OnVideoResult(bool earned) {
  if (!earned) return;  // the shake has played; the offer stays
  offering_ = false;
  // The skip is paid: the next mission replaces this one now, not at the end of the panel's animation.
  Controller* app = Controller::Instance();
  if (app && app->taskBiz) {
    app->taskBiz->SkipMission();
    Saves::PrefsSoon();
  }
  Quarno::Entities::Button* skip = buttons.skip.Get();
  // The mission is already replaced here, and only animation remains. If the panel has been
  // hidden, stopping is enough: its next creation reads the new mission.
  if (!skip || !states.create) return;
  // The shrinking button takes no more presses, and any entrance still playing is stopped so that
  // it does not work against the shrink.
  skip->SetInteractions(false);
  skip->StopTweens(false);
  Tweener_Delay::Delay(skip, recipes.skipLeaveDelay);
  Tweener_Scale::Scale(skip, 0.2, 0.0).SetEase(engine::Ease::InElastic, 0.0f, 0.6f);
  Tweener_Misc::Finish(skip, [this] { CollapsePanel(); });
  skip->Sequence();
}

void DisplayMissions::CollapsePanel() {
  if (buttons.skip) buttons.skip->Destroy(true);
  MakeRoomForSkip(-recipes.roomMove);
  Tweener_Size::Size(this, 0.6, recipes.collapsedSize.x, recipes.collapsedSize.y)
      .SetEase(engine::Ease::OutElastic, 0.0f, 0.6f);
  Sequence();
  // The contents change only when the slide out has ended, so the old texts stay in place while
  // the panel leaves.
  recipes.panelOut.Play(this, [this] { ShowNextMission(); });
}

void DisplayMissions::ShowNextMission() {
  // Destroying and creating in one step reruns OnDestroyed and OnCreate, which resets the size,
  // reloads the texts, restarts the progress bar and tests the skip condition for the new mission.
  Destroy(true);
  Create(true);  // the panel shows the mission that replaced the skipped one
  recipes.panelIn.Play(this);
}

void DisplayMissions::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("progress", progress);
  b.Field("recipes", recipes);
  b.Field("video", video);
}

}  // namespace Quarno::Application::Widgets

using Quarno::Application::Widgets::DisplayMissions;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayMissions);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Widgets::DisplayMissionsProgress);
ENGINE_REGISTER_METHOD(DisplayMissions, OnSkip);
