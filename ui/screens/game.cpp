/*
 * Drives the in-run HUD and the tutorial hint screen. Game::CustomShow chooses the normal or the
 * endless layout, then Update copies the ball's distance and the score from the run's Counter into
 * the nodes. A win and a loss both retire the pause button, and the time text comes and goes with
 * its own two handlers. Ready leaves the end of its hide to the hint's exit tween.
 */
#include "ui/screens/game.h"

#include <algorithm>
#include <string>

#include "app/controller.h"
#include "app/run/character.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "engine/core/registry.h"
#include "framework/music.h"
#include "framework/node_position.h"
#include "framework/node_progress.h"
#include "framework/node_size.h"
#include "framework/tweener_families.h"

namespace Quarno::Application::Screens {

namespace {
Counter* RunCounter() {
  Controller* app = Controller::Instance();
  return app ? app->counter.get() : nullptr;
}
}  // namespace

void Game::Buttons::Bind(engine::FieldBinder& b) { b.Field("pause", pause); }

void Game::Texts::Bind(engine::FieldBinder& b) {
  b.Field("score", score);
  b.Field("time", time);
  b.Field("lv", lv);
}

void Game::Recipes::Bind(engine::FieldBinder& b) {
  b.Field("score", score);
  b.Field("lv", lv);
  b.Field("pause", pause);
  b.Field("pauseOut", pauseOut);
  b.Field("timeIn", timeIn);
  b.Field("timeOut", timeOut);
}

// Cutting to whole percent moves the bar in steps of 0.01. For z 82, offset 10 and distance 200,
// raw is 46 and the fill 0.46; a raw of 45.9 gives 0.45. From 100 up the result stays 0.99, so the
// bar does not read full before the win. A distance of 0 or less returns 0 instead of dividing.
float Game::ProgressFor(float z, float distanceOffset, float levelDistance) {
  if (levelDistance <= 0) return 0;
  const float raw = (z + distanceOffset) * 100.0f / levelDistance;
  const int whole = static_cast<int>(raw);  // toward zero
  return static_cast<float>(std::min(whole, 99)) / 100.0f;
}

bool Game::CustomShow() {
  ShowEventAndDim();
  if (texts.score) recipes.score.Play(texts.score.Get());
  Counter* counter = RunCounter();
  const bool endless = counter && counter->mode == CounterMode::ENDLESS;
  // The branches undo each other, since the same screen can serve an endless run and then a normal
  // one. No counter counts as normal, with the label at level 1.
  if (endless) {
    if (progress) progress->Destroy(true);
    if (texts.lv) texts.lv->Destroy(true);
  } else {
    if (progress) progress->Create(true);
    if (Quarno::Entities::Text* lv = texts.lv.Get()) {
      recipes.lv.Play(lv);
      // Not translated: "Lv" and the number.
      lv->SetText("Lv" + std::to_string(counter ? counter->values.level : 1));
    }
  }
  if (buttons.pause) recipes.pause.Play(buttons.pause.Get());
  // Differs from a score of 0, so the next Update writes the text even before the first point.
  shownScore_ = -1;
  return false;
}

void Game::OnShow() {
  SlopeScreen::OnShow();
  if (engine::AudioSource* music = MenuMusic()) {
    // The second fade starts from the first one's callback, so they run one after the other.
    Audio::Music::Fade(
        music, 1.0, 1.0, 0.0,
        [](engine::AudioSource* s) { Audio::Music::Fade(s, 2.0, 0.0, 1.0, [](engine::AudioSource*) {}, true); }, true);
  }
}

void Game::OnHide() {
  SlopeScreen::OnHide();
  // A run can end between OnTimeStart and OnTimeFinish; the text would otherwise stay created.
  if (texts.time) texts.time->Destroy(true);
  if (engine::AudioSource* music = MenuMusic())
    Audio::Music::Fade(music, 0.0, 1.0, 0.0, [](engine::AudioSource*) {}, true);
}

void Game::Update() {
  if (!states.create) return;
  Counter* counter = RunCounter();
  if (!counter) return;
  if (counter->mode == CounterMode::NORMAL && progressForeground) {
    SlopeController* slope = Slope();
    Entities::Character* ball = slope ? slope->character.Get() : nullptr;
    // With no ball z counts as 0, and the fill shows the offset alone.
    const float z = ball ? ball->transform()->position().z : 0.0f;
    const float fill = ProgressFor(z, counter->values.distanceOffset, counter->values.levelDistance);
    Node_Progress::SetProgress(progressForeground.Get(), fill);
    // Centres the marker at half fill and keeps its travel 50 short of the bar's width. For a
    // width of 650, fill 0 gives x -300, 0.5 gives 0 and 0.99 gives 294.
    if (progressElement)
      Node_Position::SetPositionX(progressElement.Get(),
                                  (Node_Size::GetWidth(progressForeground.Get()) - 50.0f) * (fill - 0.5f));
  }
  // The string is rebuilt when the score changes, not on each Update.
  if (texts.score && counter->values.score.current != shownScore_) {
    shownScore_ = counter->values.score.current;
    texts.score->SetText(std::to_string(shownScore_));
  }
}

void Game::OnPause() {
  if (SlopeController* slope = Slope()) slope->Pause();
}

void Game::LeaveWithPauseButton() {
  Quarno::Entities::Button* pause = buttons.pause.Get();
  if (!pause) return;
  // Switched off before the exit plays, so a tap during it does not pause a run that is already
  // decided.
  pause->SetInteractions(false);
  engine::Ref<Quarno::Entities::Button> ref(pause);
  recipes.pauseOut.Play(pause, [ref] {
    if (auto* p = ref.Get()) p->Destroy(true);
  });
}

void Game::OnWin() { LeaveWithPauseButton(); }
void Game::OnLose() { LeaveWithPauseButton(); }

void Game::OnTimeStart() {
  Quarno::Entities::Text* t = texts.time.Get();
  if (!t) return;
  t->Create(true);
  // A timeOut still running from an earlier count would compete with the new entry.
  t->StopTweens(false);
  recipes.timeIn.Play(t);
}

void Game::OnTimeFinish() {
  Quarno::Entities::Text* t = texts.time.Get();
  if (!t) return;
  engine::Ref<Quarno::Entities::Text> ref(t);
  recipes.timeOut.Play(t, [ref] {
    if (auto* x = ref.Get()) x->Destroy(true);
  });
}

void Game::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("progress", progress);
  b.Field("progressBackground", progressBackground);
  b.Field("progressForeground", progressForeground);
  b.Field("progressElement", progressElement);
  b.Field("recipes", recipes);
}

bool Ready::CustomShow() {
  ShowEventAndDim();
  if (tutorial) tutorialIn.Play(tutorial.Get());
  return false;
}

// True means the hide is completed later, by the tween's callback through OnHideFinished. With no
// hint there is no tween to make that call, so false is returned.
bool Ready::CustomHide() {
  if (!tutorial) return false;
  tutorialOut.Play(tutorial.Get(), [this] { OnHideFinished(); }, true);
  return true;
}

void Ready::Bind(engine::FieldBinder& b) {
  SlopeScreen::Bind(b);
  b.Field("tutorial", tutorial);
  b.Field("tutorialIn", tutorialIn);
  b.Field("tutorialOut", tutorialOut);
}

}  // namespace Quarno::Application::Screens

using Quarno::Application::Screens::Game;
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Game);
ENGINE_REGISTER_COMPONENT(Quarno::Application::Screens::Ready);
ENGINE_REGISTER_METHOD(Game, OnPause);
ENGINE_REGISTER_METHOD(Game, OnTimeStart);
ENGINE_REGISTER_METHOD(Game, OnTimeFinish);
