// GachaPop: the three-card prize draw after a won level. The cards show their prizes, turn face down and are
// dealt back; every tapped card costs a rewarded video (the card asks for it and reports back through OnGet).
// The first pick wins the head of the shuffled list, the two others are shown and covered again, and a second
// pick wins one of those two. Closing continues to FINISH.
#pragma once

#include <vector>

#include "data/gacha_item.h"
#include "engine/core/types.h"
#include "ui/popups/slope_popup.h"

namespace Quarno::Application::Widgets {
class GachaCard;
}

namespace Quarno::Popups {

class GachaPop : public SlopePopup {
 public:
  using Card = Application::Widgets::GachaCard;

  struct Buttons {
    engine::Ref<Entities::Button> close;
    void Bind(engine::FieldBinder& b);
  };
  struct Texts {
    engine::Ref<Entities::Text> txtDesc1;
    void Bind(engine::FieldBinder& b);
  };

  /* SCENE-SET (`background` is the base's) */
  Buttons buttons;
  Texts texts;
  engine::Ref<Card> card1, card2, card3;
  engine::Ref<Node> nodeCardEnd;  // the cards sit just before it in drawing order
  engine::Ref<Node> nodeGetBg;    // dims the other cards behind a won card; its tap dismisses the prize
  engine::Ref<Node> nodeLight;    // light rays behind a won card
  // Where the cards rest (their home positions), bound from the prefab.
  engine::Vector3 home1{0, 178, 0}, home2{-245, -340, 0}, home3{245, -340, 0};

  /* STATE */
  int curState = 0;  // 0 face up, 1 dealing, 2 choose, 3 first prize, 4 missed prizes, 5 second prize
  Card* selCard = nullptr;
  engine::Vector3 selectedCardPosition{0, 0, 0};
  std::vector<GachaItem> prizeList;  // the draw; the first pick is removed from it
  GachaItem prize;
  bool hasPrize = false;
  int revealedCount = 0;

  // A card whose video paid: the pick of state 2 or 4. Outside them no card can be tapped; a result that
  // still arrives pays a draw from the remaining prizes, so a watched video never goes unpaid.
  void OnGet(Card* card);
  // The tap on a won prize.
  void OnClosePop();
  // The close button: hides, then FINISH.
  void OnClose() override;
  void SetState(int state);

  GachaItem PickFirstPrize();
  GachaItem PickSecondPrize();
  void GrantPrize();
  void RevealOtherCards();
  void CoverOtherCards();
  void BringCardToFront();
  void PlayPrizeLight();

  bool CustomShow() override;
  bool CustomHide() override;
  void OnHide() override;
  void Bind(engine::FieldBinder& b) override;

 private:
  std::vector<Card*> Cards() const;
  void SetText(const char* key);
  void ShowPrize(double firstDelay);
  void SetCardsInteractive(bool on);
};

}  // namespace Quarno::Popups
