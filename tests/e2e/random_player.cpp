#include "tests/e2e/random_player.h"

#include <algorithm>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "board/parking_manager.h"
#include "board/parking_place.h"
#include "board/plane.h"
#include "engine/app/application.h"
#include "engine/app/module.h"
#include "engine/app/time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "framework/button.h"
#include "framework/screen.h"
#include "tests/support/journey.h"
#include "tests/support/steering_bot.h"

namespace testing_support {

using Quarno::Application::AppState;
using Quarno::Application::Controller;

namespace {

// Sees the application state at the end of every frame while a player is alive.
struct StateWatcher : engine::EngineModule {
  const char* Name() const override { return "test state watcher"; }
  void OnEndOfFrame() override {
    if (players == 0) return;
    const AppState now = Journey::State();
    if (now != last) seen.push_back({last, now, engine::Time::frameCount()});
    last = now;
  }
  void OnReset() override { last = AppState::NONE; }
  int players = 0;
  AppState last = AppState::NONE;
  std::vector<RandomPlayer::Transition> seen;
};

StateWatcher watcher;
const bool registered = (engine::Modules::Register(&watcher), true);

Quarno::Board::ParkingManager* Board() { return Quarno::Board::ParkingManager::Instance(); }

int LevelOn(int i) {
  Quarno::Board::ParkingPlace* place = Board()->places[i].Get();
  Quarno::Board::Plane* ball = place ? place->plane.Get() : nullptr;
  return ball ? ball->Level() : 0;
}

bool Shown(engine::GameObject* go) { return go->activeInHierarchy() && engine::UiLayout::ScreenRect(go).width > 0; }

// Every shown, interactable button under `root` that a finger can reach, engine buttons and the game's own,
// in path order (so one seed plays one game).
std::vector<engine::GameObject*> ShownButtons(engine::GameObject* root) {
  std::vector<engine::GameObject*> shown;
  std::vector<engine::Button*> buttons;
  root->GetComponentsInChildren(buttons, false);
  for (engine::Button* b : buttons)
    if (b->IsInteractable() && Shown(b->gameObject())) shown.push_back(b->gameObject());
  std::vector<Quarno::Entities::Button*> nodes;
  root->GetComponentsInChildren(nodes, false);
  for (Quarno::Entities::Button* b : nodes)
    if (b->IsInteractable() && Shown(b->gameObject())) shown.push_back(b->gameObject());
  // Only what a finger can reach: the button (or a child of it) is the top object at its centre.
  std::vector<engine::GameObject*> reachable;
  for (engine::GameObject* go : shown) {
    engine::GameObject* hit = engine::EventSystem::Raycast(engine::UiLayout::ScreenRect(go).center());
    while (hit && hit != go) hit = hit->parent();
    if (hit) reachable.push_back(go);
  }
  shown.swap(reachable);
  std::stable_sort(shown.begin(), shown.end(),
                   [](engine::GameObject* a, engine::GameObject* b) { return a->Path() < b->Path(); });
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

bool HasButton(engine::GameObject* root) { return !ShownButtons(root).empty(); }

}  // namespace

RandomPlayer::RandomPlayer(uint32_t seed) : rng_(seed) {
  ++watcher.players;
  watcher.last = Journey::State();
  watcher.seen.clear();
}

RandomPlayer::~RandomPlayer() { --watcher.players; }

std::vector<RandomPlayer::Transition> RandomPlayer::TakeTransitions() {
  std::vector<Transition> out;
  out.swap(watcher.seen);
  return out;
}

bool RandomPlayer::Legal(AppState from, AppState to) {
  using S = AppState;
  switch (from) {
    case S::NONE: return to == S::MENU || to == S::MERGED;
    // The run's menu starts a run, or leaves for the board by its new-ball button.
    case S::MENU: return to == S::GAME || to == S::READY || to == S::MERGED;
    case S::READY: return to == S::GAME || to == S::MENU;
    // A run ends lost or won; its pause popup may leave it for the menu.
    case S::GAME: return to == S::LOSE || to == S::GAMEWIN || to == S::MENU;
    case S::LOSE: return to == S::REVIVE || to == S::FINISH;
    case S::REVIVE: return to == S::GAME || to == S::FINISH;
    // After a win: the finish screen, or the board when the win brought a new ball there (its reveal's close).
    case S::GAMEWIN: return to == S::FINISH || to == S::MERGED;
    // The finish screen: the menu, a restart, the board scene, the store.
    case S::FINISH: return to == S::MENU || to == S::GAME || to == S::MERGED || to == S::STORE;
    // The board: its store and skins, and the run scene by the play buttons (its menu).
    case S::MERGED: return to == S::STORE || to == S::SKIN || to == S::MENU;
    // The store and the skins go back where they were opened from.
    case S::STORE: return to == S::MERGED || to == S::FINISH || to == S::MENU;
    case S::SKIN: return to == S::MERGED || to == S::MENU;
  }
  return false;
}

engine::Vector2 RandomPlayer::ScreenOfPlace(int i) const {
  const engine::Vector3 at = Board()->places[i]->BoardPosition();
  engine::Matrix4 m;
  if (!engine::UiLayout::LocalToScreen(Board()->nodeParent->gameObject(), m)) return {at.x + 540, at.y + 960};
  const engine::Vector4 p = m * engine::Vector4(at.x, at.y, 0, 1);
  return {p.x, p.y};
}

std::string RandomPlayer::Act() {
  const bool onBoard = Board() != nullptr;
  if (onBoard != lastOnBoard_) {
    ++sceneSwitches;
    sceneSince_ = engine::Time::frameCount();
    lastOnBoard_ = onBoard;
  }
  // A player moves between the run and the board now and then.
  if (engine::Time::frameCount() - sceneSince_ > 3000 && Chance(25)) {
    if (std::string done = SwitchScene(); !done.empty()) return done;
  }
  if (Chance(2)) return GoAway();
  // A popup with something to tap is answered first, most of the time.
  if (engine::GameObject* popup = ShownPopup(); popup && Chance(80)) return TapSomeButton(popup);
  if (Journey::Visible("Canvas/Appraise/Panel") && Chance(80)) return TapSomeButton(Journey::Object("Canvas/Appraise"));
  if (onBoard) {
    ++boardActions;
    return ActOnBoard();
  }
  ++runActions;
  return ActInRun();
}

std::string RandomPlayer::ActInRun() {
  if (Journey::State() == AppState::GAME) {
    auto* scene = Controller::Get().slopeController.Get();
    if (!scene) {
      Journey::Frames(10);
      return "wait for the run scene";
    }
    if (!bot_ || botScene_ != scene) {
      // A coarser look ahead than the journey's: cheaper per frame, and it still wins levels now and then.
      SteeringBot::Settings look;
      look.horizon = 1.5f;
      look.sampleStep = 1.5f;
      bot_ = std::make_unique<SteeringBot>(scene, look);
      botScene_ = scene;
    }
    // Over a paused run (its popup sits in the game screen) only the popup's buttons do anything.
    if (engine::GameObject* popup = ShownPopup()) return TapSomeButton(popup);
    const int roll = Pick(100);
    if (roll < 70) {
      const int frames = 60 + Pick(900);
      int f = 0;
      for (; f < frames && Journey::State() == AppState::GAME; ++f) {
        bot_->Tick();
        Journey::Frames(1);
      }
      bot_->Release();
      Journey::Frames(1);
      return "steer " + std::to_string(f);
    }
    if (roll < 85) {  // off the track on purpose
      const float w = engine::Input::screenWidth();
      const float x = Chance(50) ? w * 0.98f : w * 0.02f;
      Journey::Drag({w * 0.5f, 900}, {x, 900}, 3, 0);
      engine::ScriptedInput::Press(engine::Time::frameCount() + 1, {x, 900});
      Journey::UntilState(AppState::LOSE, 600);
      engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {x, 900});
      Journey::Frames(2);
      return "steer off the track";
    }
    return TapSomeButton();
  }
  const int roll = Pick(100);
  if (roll < 15) return Dismiss();
  if (roll < 25) return Wait(30 + Pick(150));
  return TapSomeButton();
}

std::string RandomPlayer::Dismiss() { return "dismiss " + std::to_string(Journey::DismissPopups().size()); }

std::string RandomPlayer::Wait(int frames) {
  Journey::Frames(frames);
  return "wait " + std::to_string(frames);
}

std::string RandomPlayer::ActOnBoard() {
  // The store and the skins cover the board: only their buttons do anything.
  if (Journey::State() != AppState::MERGED) return Chance(85) ? TapSomeButton() : Dismiss();
  const int open = std::min(Board()->openPlaceCount, Quarno::Board::ParkingManager::placeCount);
  const int roll = Pick(100);
  if (roll < 35 && open > 1) {  // a drag between places: a pair of one level when there is one
    int a = Pick(open), b = Pick(open);
    if (Chance(70))
      for (int i = 0; i < open; ++i)
        for (int j = i + 1; j < open; ++j)
          if (LevelOn(i) > 0 && LevelOn(i) == LevelOn(j)) a = i, b = j;
    if (a == b) b = (a + 1) % open;
    Journey::Drag(ScreenOfPlace(a), ScreenOfPlace(b), 4 + Pick(8), 10 + Pick(30));
    return "drag " + std::to_string(a) + " -> " + std::to_string(b);
  }
  if (roll < 40) {  // a ball to the recycle bin
    engine::GameObject* bin = Journey::Object("BoardCanvas/Board/Recycle");
    if (!bin || !Shown(bin)) return "no bin";
    const int a = Pick(open);
    Journey::Drag(ScreenOfPlace(a), engine::UiLayout::ScreenRect(bin).center(), 8, 20);
    return "recycle " + std::to_string(a);
  }
  if (roll < 58) {
    const std::string tap = Journey::Tap("Canvas/Screens/Merged/Bottom/Buy", 10);
    return "buy" + (tap.empty() ? "" : " (" + tap + ")");
  }
  if (roll < 65) {  // a tap on a place: opens its box, or picks its ball
    const int a = Pick(open);
    engine::ScriptedInput::Tap(engine::Time::frameCount() + 1, ScreenOfPlace(a));
    Journey::Frames(30);
    return "tap place " + std::to_string(a);
  }
  if (roll < 72) return Dismiss();
  if (roll < 77) return Wait(30 + Pick(300));
  return TapSomeButton();
}


bool RandomPlayer::AnyButtonReachable() {
  engine::GameObject* canvas = Journey::Object("Canvas");
  return canvas && HasButton(canvas);
}

engine::GameObject* RandomPlayer::ShownPopup() {
  engine::GameObject* canvas = Journey::Object("Canvas");
  if (!canvas) return nullptr;
  std::vector<Quarno::Popups::Popup*> popups;
  canvas->GetComponentsInChildren(popups, false);
  engine::GameObject* last = nullptr;
  for (Quarno::Popups::Popup* p : popups)
    if (p->IsShown() && Shown(p->gameObject()) && HasButton(p->gameObject())) last = p->gameObject();
  return last;
}

std::string RandomPlayer::TapSomeButton(engine::GameObject* root) {
  if (!root) root = Journey::Object("Canvas");
  const std::vector<engine::GameObject*> shown = root ? ShownButtons(root) : std::vector<engine::GameObject*>{};
  if (shown.empty()) {
    Journey::Frames(20);
    return "no button shown";
  }
  engine::GameObject* go = shown[Pick(static_cast<int>(shown.size()))];
  const std::string path = go->Path();
  const std::string tap = Journey::Tap(go, 10 + Pick(50));
  return "tap " + path + (tap.empty() ? "" : " (" + tap + ")");
}

std::string RandomPlayer::GoAway() {
  // Minutes to a day away: pause and focus lost, the clock moves, focus back.
  const int64_t seconds = Chance(50) ? 30 + Pick(600) : 600 + Pick(86400);
  engine::Application::Get().NotifyFocusLost();
  Journey::Frames(1 + Pick(5));
  if (away) away(seconds);
  engine::Application::Get().NotifyFocusGained();
  Journey::Frames(30);
  return "away " + std::to_string(seconds) + " s";
}

std::string RandomPlayer::SwitchScene() {
  std::vector<std::string> ways;
  if (Board()) {
    ways = {"Canvas/Screens/Merged/Bottom/Play"};
  } else {
    ways = {"Canvas/Screens/Menu/Buttom/BtnNewBall", "Canvas/Screens/Finish/Actions/Rank"};
  }
  for (const std::string& way : ways)
    if (Journey::Visible(way)) {
      Journey::DismissPopups();
      const std::string tap = Journey::Tap(way, 30);
      return "switch by " + way + (tap.empty() ? "" : " (" + tap + ")");
    }
  return "";
}

}  // namespace testing_support
