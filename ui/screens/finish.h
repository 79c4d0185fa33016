// Finish: the run's result screen (score, score panel, mission panel, timed present) with the roads on: play
// again or the next level, back to the menu, the merge board, 50 diamonds for a video, settings, the social
// page and the rate prompt. Once one road is taken, the other buttons no longer lead anywhere.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "framework/button.h"
#include "framework/text.h"
#include "ui/screens/slope_screen.h"
#include "ui/widgets/paying_button.h"

namespace Quarno::Application::Screens {

class Finish : public SlopeScreen {
 public:
  struct Buttons {
    engine::Ref<Quarno::Entities::Button> restart, more, facebook, rate, video, share, present, rank;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Quarno::Entities::Text> score, btnRestart;
    void Bind(engine::FieldBinder& b);
  };
  // Entries and exits of the elements, in the screen's order.
  struct Recipes {
    ScreenRecipe missions, scoreText, score, present, rank, restart, video, facebook, more;
    ScreenRecipe missionsOut, scoreTextOut, scoreOut, presentOut, restartOut, rateOut, videoOut, facebookOut,
        moreOut, rankOut;
    ScreenRecipe videoLeaves, rateArrives;  // after a paid video the rate button takes the video button's place
    LoopRecipe rankPulse, shopMusicBounce;
    engine::Vector2 shopMusicAt{0, 0};
    std::vector<int> rateLevels;  // levels (after the win) at which the rate prompt opens by itself
    float rateDelay = 1;
    int videoDiamonds = 50;
    void Bind(engine::FieldBinder& b);
  };
  Buttons buttons;
  Texts texts;
  engine::Ref<Node> score, missions, nodeShopMusic;
  Recipes recipes;
  Widgets::Payment video;  // the 50-diamond video

  /* HANDLERS BOUND IN THE SCENE */
  void OnRestart();
  void OnMore();
  void OnRank();
  void OnVideo();
  void OnAd();
  void OnFacebook();
  void OnRate();
  void OnStore();
  void OnWheel();
  void OnUnlock1();
  void OnUnlock2();
  void OnUpdateData() {}
  // The buttons the mission panel moves to make room for its skip offer.
  std::vector<Node*> RoomButtons() const;
  // A road on has been taken: the screen is on its way out.
  bool leaving() const { return leaving_; }

  bool CustomShow() override;
  bool CustomHide() override;
  void OnShow() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  // Takes a road once; false when one was already taken.
  bool Leave();
  void FadeToRestart();
  void FadeToMenu();
  void RestartRun();
  void BackToMenu();
  void OnVideoResult(bool earned);
  void ShowDLVideo();
  Widgets::PayingButton pay_;
  bool leaving_ = false;
};

}  // namespace Quarno::Application::Screens
