/*
 * Directs the run scene through its states: camera, colours, music, screens, ball, track, steering
 * and the ad calls that go with them. Handlers read the previous state from the application
 * controller to decide whether the track is reset and which ad fits. A lost or won run goes on in
 * steps, each started by the end of the one before: a short delay, hiding the game screen, then a
 * choice of what follows. The screen callbacks hold engine references, since the scene may have
 * gone by the time they run. Speed streaks are launched in the game step and flown in LateUpdate
 * from one packed list.
 */
#include "app/environment.h"

#include <algorithm>
#include <cmath>

#include "app/con_notifications.h"
#include "app/controller.h"
#include "app/run/character.h"
#include "app/run/control.h"
#include "app/run/elements.h"
#include "app/run/generator.h"
#include "app/run/pieces.h"
#include "app/run/ui_color_controller.h"
#include "app/slope_controller.h"
#include "data/counter.h"
#include "data/game_config.h"
#include "data/mission.h"
#include "data/task_biz.h"
#include "engine/app/time.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_binder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/math.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_rotation.h"
#include "framework/node_scale.h"
#include "framework/pool.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "services/ads_manager.h"

ENGINE_REGISTER_COMPONENT(Quarno::Application::Environment);

namespace Quarno::Application {

namespace {

// Creates the controller when there is none, so callers need no null check. ChangeBgm and
// UpdateColor use Instance instead and cope with its absence.
Controller& App() { return Controller::Get(); }

// Turns the state before GAME into the kind of entry that the counter's OnGame takes.
GameEntry EntryFrom(AppState previous) {
  if (previous == AppState::FINISH || previous == AppState::MENU) return GameEntry::NEW_GAME;
  if (previous == AppState::REVIVE) return GameEntry::AFTER_REVIVE;
  return GameEntry::OTHER;
}

}  // namespace

void Environment::Audio::Bind(engine::FieldBinder& b) { b.Field("menu", menu); }

void Environment::Hsv::Bind(engine::FieldBinder& b) {
  b.Field("hue", hue);
  b.Field("saturation", saturation);
  b.Field("value", value);
}

void Environment::Bind(engine::FieldBinder& b) {
  Entity::Bind(b);
  b.Field("background", background);
  b.Field("foreground", foreground);
  b.Field("control", control);
  b.Field("parent", parent);
  b.Field("audio", audio);
  b.Field("schemeBackground", schemeBackground);
  b.Field("schemeElements", schemeElements);
  b.Field("index", index);
  b.Field("colors", colors);
  b.Field("themeColors", themeColors);
  b.Field("colorIndex", colorIndex);
  b.Field("uiColorController", uiColorController);
  b.Field("musicIndex", musicIndex);
  b.Field("cameraRest", cameraRest);
  b.Field("maxStreaks", maxStreaks);
}

/* RULES */

std::string Environment::BgmFor(int level) {
  // In C++ % keeps the sign, so 4 is added to stay within 0..3 for levels below 1: level 0 gives
  // 3. Level 1 gives bgm/bj0, level 6 gives bgm/bj1, and the clips repeat every four levels.
  int n = ((level - 1) % 4 + 4) % 4;
  return "bgm/bj" + std::to_string(n);
}

int Environment::StreakCount(float speed) {
  // The negated test also sends NaN to 0, before it could reach the cast. Above the threshold the
  // count is rounded up, so 2.5 times kStreakSpeed gives 3, and a speed just over the threshold
  // gives 2 straight away.
  if (!(speed > kStreakSpeed)) return 0;
  return static_cast<int>(std::ceil(speed / kStreakSpeed));
}

bool Environment::ShouldOfferRevive(int reviveCount, int score, bool videoReady) {
  // The count limit is inclusive, the score limit is not: a score equal to kReviveScore gets no
  // offer.
  return reviveCount <= kMaxRevives && videoReady && score > kReviveScore;
}

/* HELPERS */

Quarno::Screens::Screen* Environment::ScreenOrLog(Quarno::Screens::Screen* screen, const char* name) {
  if (screen) return screen;
  std::string key(name);
  // Warns once per screen name, as states come round again and would repeat the message.
  if (std::find(missingLogged_.begin(), missingLogged_.end(), key) == missingLogged_.end()) {
    missingLogged_.push_back(key);
    engine::Log::Warning(std::string("run: no ") + name + " screen in the scene");
  }
  return nullptr;
}

void Environment::ShowScreen(Quarno::Screens::Screen* screen, const char* name, std::function<void()> shown) {
  // Without a screen the callback still runs, at once, so that the steps chained to it go on.
  if (Quarno::Screens::Screen* s = ScreenOrLog(screen, name))
    s->Show(std::move(shown));
  else if (shown)
    shown();
}

void Environment::PlaceCameraAtRest() {
  SlopeController* run = Scene();
  if (Node* world = parent.Get()) Node_Position::SetPosition(world, 0, 0, 0);
  if (run)
    if (Node* main = run->cameras.main.Get()) Node_Position::SetPosition(main, cameraRest);
}

void Environment::ApplyColor(const engine::Color& color) {
  SlopeController* run = Scene();
  // Background and fog take the same colour; otherwise distant track would fade towards a colour
  // that differs from the backdrop.
  if (run)
    if (engine::Camera* camera = run->cameraMain.Get()) camera->backgroundColor = color;
  engine::RenderSettings::fogColor = color;
}

/* STATES */

void Environment::OnMenu() {
  SlopeController* run = Scene();
  Controller& app = App();
  ChangeBgm();
  if (Node* world = parent.Get()) Node_Position::SetPosition(world, 0, 0, 0);
  if (run) {
    if (Node* holder = run->cameras.parent.Get()) Node_Position::SetPosition(holder, 0, 0, 0);
    if (Node* main = run->cameras.main.Get()) {
      // Tweens still running on the camera would move it off the rest position set next.
      main->StopTweens(false);
      Node_Position::SetPosition(main, cameraRest);
    }
  }
  AppState p = app.p;
  // These entries start from a fresh track and a new colour. Coming from another state, such as
  // REVIVE, the scene is not reset here.
  if (p == AppState::NONE || p == AppState::GAME || p == AppState::FINISH || p == AppState::MERGED) Reset();
  ShowScreen(run ? run->screens.menu.Get() : nullptr, "menu");
  if (run) {
    if (auto* ball = run->character.Get()) ball->OnMenu();
    if (auto* track = run->generator.Get()) track->OnMenu();
    if (auto* steering = run->control.Get()) steering->OnMenu();
  }
  if (app.counter) app.counter->OnMenu();
  if (run)
    if (engine::Camera* camera = run->cameraMain.Get()) camera->fieldOfView = kFieldOfView;
  OnReady();
}

void Environment::OnReady() {
  SlopeController* run = Scene();
  if (run)
    if (engine::Camera* camera = run->cameraMain.Get()) camera->fieldOfView = kFieldOfView;
  PlaceCameraAtRest();
}

void Environment::ChangeBgm() {
  engine::AudioSource* source = audio.menu.Get();
  Controller* app = Controller::Instance();
  if (!source || !app || !app->counter) return;
  source->SetTime(0);
  source->SetClip(BgmFor(app->counter->values.level));
}

void Environment::OnGame() {
  SlopeController* run = Scene();
  // While the scene reports a pause, none of the start work below runs, so the run in progress is
  // not reset.
  if (!run || run->IsPause()) return;
  Controller& app = App();
  Services::AdsManager* ads = app.adsManager.Get();
  Counter* counter = app.counter.get();
  if (ads) {
    ads->FillInterstitialAd();
    if (counter && counter->mode == CounterMode::ENDLESS)
      ads->AfStartLevel(1001, 0);
    else if (counter)
      ads->AfStartLevel(counter->values.level, counter->values.levelTryCount);
  }
  AppState p = app.p;
  // OnMenu has already put the camera, its holder and the field of view at rest, so only the other
  // entries do it here.
  if (p != AppState::MENU) {
    Reset();
    if (engine::Camera* camera = run->cameraMain.Get()) camera->fieldOfView = kFieldOfView;
    PlaceCameraAtRest();
    // The holder too, as on entering MENU: the steering moves it to the ball only after this frame's track
    // step, which would otherwise build the new track out to where the old run ended.
    if (Node* holder = run->cameras.parent.Get()) Node_Position::SetPosition(holder, 0, 0, 0);
  }
  // The banner waits for the game screen, and the environment may be gone by then.
  engine::Ref<Environment> self(this);
  ShowScreen(run->screens.game.Get(), "game", [self] {
    if (Environment* env = self.Get()) env->OnGameScreenShown();
  });
  if (app.taskBiz) app.taskBiz->OnGame();
  if (auto* ball = run->character.Get()) ball->OnGame();
  if (auto* track = run->generator.Get()) track->OnGame();
  if (counter) counter->OnGame(EntryFrom(p));
}

void Environment::OnGameScreenShown() {
  if (Services::AdsManager* ads = App().adsManager.Get()) ads->ShowBanner();
}

void Environment::UpdateGame() {
  SlopeController* run = Scene();
  if (!run) return;
  // The order matters: the steering moves the camera holder last, so the track step works with the
  // holder's position from the frame before. That is why OnGame resets the holder itself.
  if (auto* ball = run->character.Get()) ball->UpdateGame();
  if (auto* track = run->generator.Get()) track->UpdateGame();
  if (auto* steering = run->control.Get()) steering->UpdateGame();
  if (Counter* counter = App().counter.get()) counter->UpdateGame();
  UpdateParticles();
}

void Environment::UpdateMenu() {
  SlopeController* run = Scene();
  if (!run) return;
  // The menu moves the ball and the track only; steering, counter and streaks belong to the game
  // step.
  if (auto* ball = run->character.Get()) ball->UpdateMenu();
  if (auto* track = run->generator.Get()) track->UpdateMenu();
}

void Environment::Reset() {
  if (SlopeController* run = Scene()) run->Reset();
  UpdateColor();
  if (Misc::UICorlorController* themes = uiColorController.Get()) themes->UpdateUIColor();
}

// Theme 4 picks a colour of its own, never the same twice in a row; the other themes use their scene colour
// (black when the scene gives none).
void Environment::UpdateColor() {
  Controller* app = Controller::Instance();
  // With no controller or counter, theme 0 is used.
  int theme = app && app->counter ? app->counter->values.themeIndex : 0;
  if (theme != kThemeWithColors) {
    engine::Color color{0, 0, 0, 1};
    if (theme >= 0 && theme < static_cast<int>(themeColors.size())) color = themeColors[theme];
    ApplyColor(color);
    return;
  }
  if (colors.empty()) {
    ApplyColor(engine::Color{0, 0, 0, 1});
    return;
  }
  int n = static_cast<int>(colors.size());
  int i = Math::Random(0, n - 1);
  // A repeat moves on by one and wraps round: with 5 colours, drawing 4 after 4 gives 0. With a
  // single colour the result is 0 again, so that colour stays.
  if (i == colorIndex) i = (i + 1) % n;
  colorIndex = i;
  ApplyColor(colors[i]);
}

void Environment::OnLose() {
  SlopeController* run = Scene();
  Controller& app = App();
  if (run)
    if (auto* ball = run->character.Get()) ball->OnLose();
  if (app.counter) app.counter->OnLose();
  if (run)
    if (auto* steering = run->control.Get()) steering->OnLose();
  // The screen is held as a plain Screen, so the cast finds out whether it has the hooks; one
  // without them is skipped.
  if (run)
    if (auto* hooks = dynamic_cast<GameScreenHooks*>(run->screens.game.Get())) hooks->OnLose();
  Sequence({Tweener_Delay::Delay(this, 0.1), Tweener_Misc::Finish(this, [this] { HideGameAfterLose(); })});
}

void Environment::HideGameAfterLose() {
  SlopeController* run = Scene();
  engine::Ref<Environment> self(this);
  // Runs after the hide, or at once when there is no game screen, so the state does not get stuck
  // in LOSE.
  auto next = [self] {
    if (Environment* env = self.Get()) env->DecideRevive();
  };
  Quarno::Screens::Screen* game = ScreenOrLog(run ? run->screens.game.Get() : nullptr, "game");
  if (game)
    game->Hide(next);
  else
    next();
}

void Environment::DecideRevive() {
  Controller& app = App();
  Counter* counter = app.counter.get();
  Services::AdsManager* ads = app.adsManager.Get();
  // With no ads manager a video counts as ready, and the offer then depends on the revive count
  // and the score. With no counter there is no offer and the run finishes.
  bool ready = ads ? ads->IsReadyRewardedVideo() : true;
  bool revive = counter && ShouldOfferRevive(counter->reviveCount, counter->values.score.current, ready);
  app.ChangeState(revive ? AppState::REVIVE : AppState::FINISH);
}

void Environment::OnRevive() {
  SlopeController* run = Scene();
  ShowScreen(run ? run->screens.revive.Get() : nullptr, "revive");
  if (Counter* counter = App().counter.get()) counter->OnRevive();
}

void Environment::OnWin() {
  SlopeController* run = Scene();
  Controller& app = App();
  // Ball and steering get the same call as after a loss, since the run is over for them either
  // way. The counter and the game screen are the ones told about the win.
  if (run)
    if (auto* ball = run->character.Get()) ball->OnLose();
  if (app.counter) app.counter->OnWin();
  if (run)
    if (auto* steering = run->control.Get()) steering->OnLose();
  if (run)
    if (auto* hooks = dynamic_cast<GameScreenHooks*>(run->screens.game.Get())) hooks->OnWin();
  Sequence({Tweener_Delay::Delay(this, 0.1), Tweener_Misc::Finish(this, [this] { HideGameAfterWin(); })});
}

void Environment::HideGameAfterWin() {
  SlopeController* run = Scene();
  engine::Ref<Environment> self(this);
  auto next = [self] {
    if (Environment* env = self.Get()) env->ShowWinReward();
  };
  Quarno::Screens::Screen* game = ScreenOrLog(run ? run->screens.game.Get() : nullptr, "game");
  if (game)
    game->Hide(next);
  else
    next();
}

// Tries the rewards in a fixed order: a board ball, then the gacha popup by chance, then the
// mission reward. Once a popup opens the method returns without a state change, so FINISH is not
// requested from here in that case.
void Environment::ShowWinReward() {
  SlopeController* run = Scene();
  Controller& app = App();
  if (app.HasNewGameAddBall()) {
    int lv = app.GetNewGameAddBallLv();
    // The ball goes on the board before the popup opens, so it does not depend on the popup being
    // closed.
    app.AddNewGameAddBall(lv);
    engine::Ref<Environment> self(this);
    auto closed = [self] {
      if (Environment* env = self.Get()) env->OnUnlockIndexClosed();
    };
    auto* unlock = run ? dynamic_cast<BallUnlockHooks*>(run->popups.unlock.index.Get()) : nullptr;
    if (unlock) {
      // The popup takes an index one below the ball's level: a level 8 ball is shown as 7.
      unlock->ShowBall(lv - 1, closed);
    } else {
      engine::Log::Warning("run: no ball unlock popup in the scene");
      // Goes on as if the popup had been closed, so the board scene still loads.
      closed();
    }
    return;
  }
  Counter* counter = app.counter.get();
  // Drawn for from level 2 on. When the draw succeeds but the scene has no popup, the run finishes
  // without a look at the mission.
  if (counter && counter->values.level > 1 && Math::Probably(30)) {
    if (Quarno::Popups::Popup* gacha = run ? run->popups.gachaPop.Get() : nullptr) {
      gacha->Show();
      return;
    }
    engine::Log::Warning("run: no gacha popup in the scene");
    app.ChangeState(AppState::FINISH);
    return;
  }
  Mission* mission = app.taskBiz ? app.taskBiz->mission.get() : nullptr;
  if (mission && mission->state == MissionState::COMPLETE) {
    if (Quarno::Popups::Popup* reward = run ? run->popups.currency.mission.Get() : nullptr) {
      reward->Show();
      return;
    }
    engine::Log::Warning("run: no mission reward popup in the scene");
  }
  app.ChangeState(AppState::FINISH);
}

void Environment::OnUnlockIndexClosed() {
  // The load is asynchronous, so the run scene stays up for a while; the cover is faded and the
  // game screen hidden in the meantime.
  App().PerloadScene("Menu");
  SlopeController* run = Scene();
  if (Node* cover = background.Get()) {
    cover->Create(true);
    cover->Sequence({Tweener_Color::Fade(cover, 0.2, 1)});
  }
  if (Quarno::Screens::Screen* game = run ? run->screens.game.Get() : nullptr) game->Hide();
}

void Environment::OnFinish() {
  SlopeController* run = Scene();
  Controller& app = App();
  Services::AdsManager* ads = app.adsManager.Get();
  if (app.taskBiz) app.taskBiz->OnFinish();
  if (run)
    if (auto* steering = run->control.Get()) steering->OnFinish();
  if (app.counter) app.counter->OnFinish();
  if (ads) ads->HideBanner();
  engine::Ref<Environment> self(this);
  // The argument is ignored: the finish screen comes up whatever the ad call reports.
  auto showFinish = [self](bool) {
    Environment* env = self.Get();
    if (!env) return;
    SlopeController* r = env->Scene();
    env->ShowScreen(r ? r->screens.finish.Get() : nullptr, "finish");
  };
  AppState p = app.p;
  // `showFinish` is passed on or called in each branch, because nothing else here brings up the
  // finish screen. A won run gets its interstitial only when the counter's canOffer is set.
  if (ads && (p == AppState::LOSE || p == AppState::GAME || p == AppState::REVIVE)) {
    ads->ShowFailInterstitial(showFinish);
  } else if (ads && p == AppState::GAMEWIN && app.counter && app.counter->values.canOffer) {
    ads->ShowInterstitial("gameWin", showFinish);
  } else {
    showFinish(true);
  }
}

void Environment::OnPause() {
  SlopeController* run = Scene();
  if (!run) return;
  if (Node* main = run->cameras.main.Get()) Node_Pause::Pause(main);
  if (auto* ball = run->character.Get()) Node_Pause::Pause(ball);
  if (Services::AdsManager* ads = App().adsManager.Get()) ads->FillInterstitialAd();
  if (auto* pools = run->elements.Get()) pools->Pause();
  if (auto* steering = run->control.Get()) steering->UpdateGame();
  // The popup belongs to GAME; a pause in another state stops the nodes without showing it.
  if (App().state == AppState::GAME) {
    if (Quarno::Popups::Popup* pausePopup = run->popups.pause.Get())
      pausePopup->Show();
    else
      engine::Log::Warning("run: no pause popup in the scene");
  }
}

void Environment::OnResume() {
  SlopeController* run = Scene();
  if (!run) return;
  // Mirrors the three pauses in OnPause: camera, ball and pools. A node paused there and not
  // resumed here would stay still.
  if (Node* main = run->cameras.main.Get()) Node_Pause::Resume(main);
  if (auto* ball = run->character.Get()) Node_Pause::Resume(ball);
  if (auto* pools = run->elements.Get()) pools->Resume();
}

/* TOASTS AND OTHERS */

void Environment::OnBest() {
  if (SlopeController* run = Scene())
    if (ConNotifications* toasts = run->controllers.notifications.Get()) toasts->Show(NotificationType::SCORE);
}

void Environment::OnMissionComplete() {
  if (SlopeController* run = Scene())
    if (ConNotifications* toasts = run->controllers.notifications.Get()) toasts->Show(NotificationType::MISSION);
}

void Environment::OnMore() {
  SlopeController* run = Scene();
  ShowScreen(run ? run->screens.more.Get() : nullptr, "more");
}

void Environment::UpdateParticles() {
  SlopeController* run = Scene();
  if (!run) return;
  auto* ball = run->character.Get();
  auto* pools = run->elements.Get();
  Node* main = run->cameras.main.Get();
  if (!ball || !pools || !main) return;
  engine::Rigidbody* body = ball->components.rigidBody;
  if (!body) return;
  engine::Vector3 v = body->velocity();
  // The larger of the vertical and forward speeds counts, whatever the sign: v.y = -90 with v.z =
  // 60 uses 90.
  int count = StreakCount(std::max(std::fabs(v.y), std::fabs(v.z)));
  Pool* pool = pools->characterDecoration2.Get();
  if (!pool) return;
  for (int k = 0; k < count; ++k) {
    // The draws are made for every streak the speed asks for, shown or not, so that the track drawn after
    // them does not depend on the streak bound.
    float a = Math::Random(0.0f, 360.0f);
    // Without a boost, && skips the draw and the streak is white.
    bool yellow = ball->GetBoost() && Math::Probably(20);
    float length = Math::Random(20.0f, 40.0f);
    // A fall reaches any speed; past the bound more streaks would only fill the pool.
    if (pool->Count() >= maxStreaks) continue;
    auto* streak = dynamic_cast<Entities::CharacterDecoration2*>(pool->Create());
    if (!streak) return;
    streak->transform()->SetParent(main->transform(), false);
    float c = std::cos(a), s = std::sin(a);
    Node_Color::SetColor(streak, yellow ? engine::Color{0.9411765f, 1, 0, 1} : engine::Color{1, 1, 1, 1});
    // The streak comes from a pool and may have flown before, so old tweens are stopped and its
    // look and placement are set anew.
    streak->StopTweens(false);
    Node_Scale::SetScale(streak, 2, length, 2);
    // Has to start at 0 here, because AdvanceStreaks leaves the alpha alone until the fade delay
    // has passed.
    Node_Color::SetFade(streak, 0);
    Node_Position::SetPosition(streak, 0, 0, 50);
    // The length lies along y. Turning by the flight angle plus 90 degrees puts that axis on the
    // line of flight: for a flight along x the streak turns by 90 degrees and lies along x.
    Node_Rotation::SetRotation(streak, 0, 0, std::atan2(s, c) * 180.0f / 3.14159265f + 90.0f);
    // Fades in to 0.8 over 0.4 s after 0.2 s, moves by (50 cos a, 50 sin a, -50) over 1 s, then goes back to
    // its pool.
    StreakFlightPath flight;
    flight.from = {0, 0, 50};
    flight.by = {50 * c, 50 * s, -50};
    flight.time = 1.0f;
    flight.fadeDelay = 0.2f;
    flight.fadeTime = 0.4f;
    flight.fadeTo = 0.8f;
    LaunchStreak(streak, flight);
  }
}

// Starts a flight, or restarts it in the same row when the streak is already flying, so a streak
// does not hold two rows. The row number on the streak is trusted only if it is in range and that
// row points back to the same streak. Returns true when a row was added.
bool Environment::LaunchStreak(Entities::CharacterDecoration2* streak, const StreakFlightPath& flight) {
  const int row = streak->flightRow;
  const bool flying = row >= 0 && static_cast<size_t>(row) < streaks_.size() && streaks_[row].streak.Get() == streak;
  if (!flying) {
    // Reserves room for the streak bound in one go, so the list need not grow step by step; a
    // negative bound counts as 0.
    if (streaks_.capacity() < static_cast<size_t>(std::max(maxStreaks, 0))) streaks_.reserve(std::max(maxStreaks, 0));
    streak->flightRow = static_cast<int>(streaks_.size());
    streaks_.emplace_back();
    streaks_.back().streak = streak;
  }
  StreakFlight& f = streaks_[streak->flightRow];
  engine::Renderer* r = streak->components.renderer;
  // Kept for the flight to spare a lookup per frame; AdvanceStreaks uses these raw pointers only
  // after the streak's reference has resolved.
  f.material = r ? r->material().get() : nullptr;
  f.transform = streak->transform();
  f.flight = flight;
  f.age = 0;
  // Forces the first alpha write of this flight, whatever value the row still holds.
  f.faded = false;
  return !flying;
}

// Does not look at the state, so streaks launched before a loss can still finish their flight.
void Environment::LateUpdate() { AdvanceStreaks(engine::Time::deltaTime()); }

namespace {
// The tweens' OutQuad over [0, 1].
float OutQuad(float t) { return -t * (t - 2.0f); }
}  // namespace

void Environment::AdvanceStreaks(double dt) {
  // Goes from the back because a finished row is filled with the last one, which this pass has
  // already handled; no row is skipped or advanced twice. The condition also ends the loop at once
  // on an empty list.
  for (size_t i = streaks_.size(); i-- > 0;) {
    StreakFlight& e = streaks_[i];
    Entities::CharacterDecoration2* streak = e.streak.Get();
    // A streak that is gone or no longer created loses its row below, whoever ended it. A paused
    // one keeps its row and age, and later goes on from where it stopped.
    bool flies = streak && streak->states.create;
    if (flies && !streak->pause.state) {
      e.age += dt;
      const auto& f = e.flight;
      const float t = static_cast<float>(e.age);
      // Worked out from the start point and the age, not added up frame by frame, so frame times
      // do not make it drift. Halfway through a flight from z = 50 by -50, the streak has covered
      // 0.75 of the way and is at z = 12.5.
      e.transform->SetLocalPosition(f.from + f.by * OutQuad(std::min(t / f.time, 1.0f)));
      if (e.material && t > f.fadeDelay) {
        // With a delay of 0.2, a fade time of 0.4 and a target of 0.8, an age of 0.4 is half the
        // fade: 0.75 * 0.8 = 0.6. A fade time of 0 goes straight to the target and avoids the
        // division.
        const float a = f.fadeTo * (f.fadeTime > 0 ? OutQuad(std::min((t - f.fadeDelay) / f.fadeTime, 1.0f)) : 1.0f);
        // Once faded in the alpha holds: its material is left untouched then.
        if (!e.faded || a != e.alpha) e.material->color.a = a;
        e.alpha = a;
        e.faded = true;
      }
      if (t >= f.time) {
        flies = false;
        // Cleared before the streak goes back to its pool: its next launch must not claim a row
        // that may hold another streak by then.
        streak->flightRow = -1;
        streak->Destroy(true);
      }
    } else if (streak && !flies) {
      streak->flightRow = -1;
    }
    if (flies) continue;
    // Filling the gap with the last row keeps the list packed without shifting the rest. The moved
    // streak must learn its new row, or LaunchStreak would not recognise it as flying.
    if (i + 1 != streaks_.size()) {
      streaks_[i] = std::move(streaks_.back());
      if (Entities::CharacterDecoration2* moved = streaks_[i].streak.Get()) moved->flightRow = static_cast<int>(i);
    }
    streaks_.pop_back();
  }
}

}  // namespace Quarno::Application
