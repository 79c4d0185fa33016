// Environment: the run scene's per-state logic. The run scene controller forwards every run state here; it
// decides what each state does to the ball, the track, the steering, the run progress, the screens, the ads,
// the music, the camera and the background colour, and runs the two sequences that end a run (lose: revive
// offer or finish; win: board ball, gacha, mission reward or finish).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/run/entity.h"
#include "engine/core/types.h"
#include "framework/screen.h"

namespace engine {
class AudioSource;
}

namespace Quarno::Application::Misc {
class UICorlorController;
}

namespace Quarno::Application::Entities {
class CharacterDecoration2;
}

namespace Quarno::Application {

// What the run asks of the Game screen when a run ends (the screen implements it).
class GameScreenHooks {
 public:
  virtual ~GameScreenHooks() = default;
  virtual void OnLose() {}
  virtual void OnWin() {}
};

// What the win sequence asks of the unlock popup that announces the board ball (the popup implements it):
// show ball row `ballIndex` of the configuration's ball list, and run `closed` once it has closed.
class BallUnlockHooks {
 public:
  virtual ~BallUnlockHooks() = default;
  virtual void ShowBall(int ballIndex, std::function<void()> closed) = 0;
};

// A speed streak's flight under the camera.
struct StreakFlightPath {
  engine::Vector3 from{0, 0, 0};
  engine::Vector3 by{0, 0, 0};  // local move over `time`, eased OutQuad
  float time = 1;
  float fadeDelay = 0, fadeTime = 0, fadeTo = 1;  // the alpha from 0 to fadeTo after fadeDelay, OutQuad
};

class Environment : public Entities::Entity {
 public:
  struct Audio {
    engine::Ref<engine::AudioSource> menu;  // the menu music
    void Bind(engine::FieldBinder& b);
  };
  struct Hsv {
    float hue = 0, saturation = 0, value = 0;
    void Bind(engine::FieldBinder& b);
  };

  static constexpr int kReviveScore = 199;  // a lost run above this score may be revived
  static constexpr int kMaxRevives = 2;
  static constexpr int kThemeWithColors = 4;
  static constexpr float kFieldOfView = 70;
  static constexpr int kStreakSpeed = 50;

  /* SCENE FIELDS */
  engine::Ref<Node> background;  // full-screen cover faded in before the board scene loads
  engine::Ref<Node> foreground;  // full-screen cover of the finish screen and the pause popup
  engine::Ref<Node> control;     // not used by the code
  engine::Ref<Node> parent;      // the run's world root
  Audio audio;
  Hsv schemeBackground, schemeElements;
  std::vector<int> index;
  std::vector<engine::Color> colors;       // background and fog colours of theme 4
  std::vector<engine::Color> themeColors;  // background and fog colour of themes 0..3 (none: black)
  int colorIndex = 0;
  engine::Ref<Misc::UICorlorController> uiColorController;  // applies the theme to the screens
  int musicIndex = 0;
  engine::Vector3 cameraRest{0, 9, -2};  // the camera node's resting position
  int maxStreaks = 240;                   // live speed streaks at most (a long fall asks for any number)

  /* STATES */
  void OnMenu();
  void OnReady();
  void OnGame();
  void OnLose();
  void OnWin();
  void OnRevive();
  void OnFinish();
  void OnPause();
  void OnResume();
  void UpdateGame();
  void UpdateMenu();

  /* OTHER OPERATIONS */
  void Reset();
  void ChangeBgm();
  void OnBest();
  void OnMissionComplete();
  void OnMore();
  void UpdateParticles();
  // Starts `streak` on `flight` from its current look (alpha 0 at `flight.from`); a streak still flying
  // has its flight replaced. Returns false in that case.
  bool LaunchStreak(Entities::CharacterDecoration2* streak, const StreakFlightPath& flight);
  // Moves and fades every flying speed streak by `dt` seconds (each frame, in every state); a flight that
  // ends sends its streak back to its pool. A paused streak waits; one released by its pool meanwhile stops.
  void AdvanceStreaks(double dt);
  // The background and fog colour for the current theme (below).
  void UpdateColor();
  // The clip of the menu music for `level`: "bgm/bj" + (level - 1) mod 4.
  static std::string BgmFor(int level);
  // Streaks spawned for a speed: none up to 50, else ceil(v / 50).
  static int StreakCount(float speed);
  // The lose sequence's decision: REVIVE when the revives used are at most 2 and the score is above 199.
  static bool ShouldOfferRevive(int reviveCount, int score, bool videoReady);

  // Steps of the timed sequences (public for the screens and the tests).
  void HideGameAfterLose();
  void DecideRevive();
  void HideGameAfterWin();
  void ShowWinReward();
  void OnUnlockIndexClosed();
  void OnGameScreenShown();

  void Bind(engine::FieldBinder& b) override;

 protected:
  void LateUpdate() override;

 private:
  Quarno::Screens::Screen* ScreenOrLog(Quarno::Screens::Screen* screen, const char* name);
  void ShowScreen(Quarno::Screens::Screen* screen, const char* name, std::function<void()> shown = nullptr);
  void PlaceCameraAtRest();
  void ApplyColor(const engine::Color& color);
  std::vector<std::string> missingLogged_;
  // The flights, in no order: what a frame reads of every streak kept in one table.
  struct StreakFlight {
    engine::Ref<Entities::CharacterDecoration2> streak;
    engine::Transform* transform = nullptr;
    engine::Material* material = nullptr;  // the renderer's own copy
    StreakFlightPath flight;
    double age = 0;
    float alpha = 0;  // the alpha last written, when `faded`
    bool faded = false;
  };
  std::vector<StreakFlight> streaks_;
};

}  // namespace Quarno::Application
