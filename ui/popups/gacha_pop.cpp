/*
 * Runs a card draw with two rounds as a small state machine driven by SetState. State 0 shows the
 * cards open, 1 turns and gathers them, 2 waits for a choice, 3 shows the first prize, 4 reveals
 * and covers the other cards, and 5 shows the second prize. Tween callbacks move the early states
 * on, OnGet leads from 2 to 3 and from 4 to 5, and OnClosePop leads from 3 to 4 or closes the
 * popup after 5. The states share prizeList, prize and selCard, so a prize has to be picked before
 * ShowPrize runs.
 */
#include "ui/popups/gacha_pop.h"

#include <algorithm>

#include "app/controller.h"
#include "app/saves.h"
#include "data/counter.h"
#include "data/gacha_biz.h"
#include "data/localization.h"
#include "data/text_format.h"
#include "engine/core/registry.h"
#include "engine/core/handler_list.h"
#include "framework/button.h"
#include "framework/math.h"
#include "framework/node_color.h"
#include "framework/node_position.h"
#include "framework/node_scale.h"
#include "framework/text.h"
#include "framework/tweener_color.h"
#include "framework/tweener_families.h"
#include "ui/widgets/gacha_card.h"

namespace Quarno::Popups {

using Application::AppState;
using R = PopupRecipes;

namespace {
// Drawing order: `node` just before (or just after) `marker` among their siblings.
void PutNextTo(Node* node, Node* marker, bool after) {
  if (!node || !marker || node == marker) return;
  int target = marker->transform()->GetSiblingIndex() + (after ? 1 : 0);
  // Taking the node out moves later siblings down by one. With the node at 1 and the marker at 3,
  // placing it before the marker needs index 2; a node coming from 5 needs index 3.
  if (node->transform()->GetSiblingIndex() < target) --target;  // its own slot goes first
  node->transform()->SetSiblingIndex(target);
}
void PutBefore(Node* node, Node* marker) { PutNextTo(node, marker, false); }
void PutAfter(Node* node, Node* marker) { PutNextTo(node, marker, true); }
}  // namespace

void GachaPop::Buttons::Bind(engine::FieldBinder& b) { b.Field("close", close); }
void GachaPop::Texts::Bind(engine::FieldBinder& b) { b.Field("txtDesc1", txtDesc1); }

void GachaPop::Bind(engine::FieldBinder& b) {
  SlopePopup::Bind(b);
  b.Field("buttons", buttons);
  b.Field("texts", texts);
  b.Field("card1", card1);
  b.Field("card2", card2);
  b.Field("card3", card3);
  b.Field("nodeCardEnd", nodeCardEnd);
  b.Field("nodeGetBg", nodeGetBg);
  b.Field("nodeLight", nodeLight);
  b.Field("home1", home1);
  b.Field("home2", home2);
  b.Field("home3", home3);
}

// Leaves out unset cards, so an index into this list need not match the card's number.
std::vector<GachaPop::Card*> GachaPop::Cards() const {
  std::vector<Card*> cards;
  for (Card* c : {card1.Get(), card2.Get(), card3.Get()})
    if (c) cards.push_back(c);
  return cards;
}

void GachaPop::SetText(const char* key) {
  if (Entities::Text* t = texts.txtDesc1.Get()) t->SetText(Localization::GetInstance()->Translate(key));
}

void GachaPop::SetCardsInteractive(bool on) {
  // Cards marked hasOpen stay disabled even when the others are switched on.
  for (Card* c : Cards()) c->SetInteractions(on && !c->hasOpen);
}

bool GachaPop::CustomShow() {
  Create(true);
  OnShow();
  if (Node* bg = background.Get()) {
    bg->Create(true);
    Node_Color::SetColor(bg, 0.12, 0.12, 0.12, 1);
  }
  prizeList = Application::Controller::Get().gachaBiz->CreatePrizes();
  // The order decides the first draw, because PickFirstPrize takes the front. From A, B, C a roll
  // of 10 gives B, A, C, a roll of 30 gives C, B, A, a roll of 60 gives A, C, B, and a roll of 80
  // changes nothing.
  const int r = Math::Random(0, 100);
  if (r < 25)
    std::reverse(prizeList.begin(), prizeList.begin() + 2);
  else if (r < 50)
    std::reverse(prizeList.begin(), prizeList.end());
  else if (r <= 74)
    std::reverse(prizeList.begin() + 1, prizeList.end());
  hasPrize = false;

  Node_Color::SetFade(this, 0);
  Node_Scale::SetScale(this, 0);
  // Fade and scale are started as two chains so that they play together.
  Sequence({Tweener_Color::Fade(this, 0.1, 1)});
  Sequence({Tweener_Scale::Scale(this, 0.1, 1)});
  // Set directly and not through SetState, which has no case for 0 and would return early on an
  // equal state.
  curState = 0;
  selCard = nullptr;

  const engine::Vector3 homes[] = {home1, home2, home3};
  Card* cards[] = {card1.Get(), card2.Get(), card3.Get()};
  for (int i = 0; i < 3; ++i) {
    Card* c = cards[i];
    if (!c) continue;
    c->Create(true);
    if (i < static_cast<int>(prizeList.size())) c->SetItem(prizeList[i]);
    // Each card goes right before the marker in turn, which leaves the order card1, card2, card3,
    // marker and undoes what an earlier showing moved.
    PutBefore(c, nodeCardEnd.Get());
    Node_Position::SetPosition(c, homes[i]);
    c->SetInteractions(false);
  }
  if (Entities::Text* t = texts.txtDesc1.Get()) t->Create(true);
  SetText("You can withdraw a reward for free");
  Sequence({Tweener_Delay::Delay(this, 1.5), Tweener_Misc::Finish(this, [this] {
              // The test keeps this delayed step from pulling the popup back to state 1 if it has
              // already moved on.
              if (curState == 0) SetState(1);
            })});
  return true;
}

void GachaPop::SetState(int state) {
  // Entering the current state again does nothing, so a repeated call cannot replay its animations
  // or draw another prize.
  if (state == curState) return;
  curState = state;
  switch (state) {
    case 1: {
      SetText("You can withdraw a reward for free");
      const engine::Vector3 homes[] = {home1, home2, home3};
      Card* cards[] = {card1.Get(), card2.Get(), card3.Get()};
      for (int i = 0; i < 3; ++i) {
        Card* c = cards[i];
        if (!c) continue;
        c->Reset();
        const engine::Vector3 h = homes[i];
        // The order of these calls is the order of the chain: gather at the centre, turn over,
        // wait 0.3 s, then move out to the home place. Sequence starts what has been collected.
        Tweener_Move::Move(c, 0.2, 0, 0);
        c->PlayTurnOff();  // the turn's steps join this chain
        Tweener_Delay::Delay(c, 0.3);
        Tweener_Move::Move(c, 0.1, h.x, h.y, h.z);
        // Only the third card carries the step to state 2; with one on every card the change would
        // be requested three times.
        if (i == 2) Tweener_Misc::Finish(c, [this] { SetState(2); });
        c->Sequence();
      }
      break;
    }
    case 2: {
      if (Entities::Button* close = buttons.close.Get()) {
        close->Create(true);
        // The button starts at -122 and slides 200 to the right, ending at 78.
        Node_Position::SetPosition(close, -122, -80);
        close->SetInteractions(true);
        Tweener_Delay::Delay(close, 0.5);
        R::OutElastic(Tweener_Move::MoveBy(close, 0.6, 200, 0));
        close->Sequence();
      }
      SetText("Please select a card");
      SetCardsInteractive(true);
      break;
    }
    case 3:
      // Removes the prize from the list, so the reveal in state 4 and the second draw work with
      // what is left.
      prize = PickFirstPrize();
      ShowPrize(0.2);
      break;
    case 4: {
      // The card returns to the place OnGet recorded, since ShowPrize had moved it to the centre.
      if (Card* c = selCard) c->Sequence({Tweener_Move::Move(c, 0.1, selectedCardPosition.x, selectedCardPosition.y,
                                                             selectedCardPosition.z)});
      // One chain holds both steps: the other cards are revealed after 0.3 s and covered again 1.5
      // s later, when they can be tapped.
      Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Misc::Finish(this, [this] { RevealOtherCards(); }),
                Tweener_Delay::Delay(this, 1.5), Tweener_Misc::Finish(this, [this] { CoverOtherCards(); })});
      break;
    }
    case 5:
      prize = PickSecondPrize();
      ShowPrize(0.3);
      break;
    default:
      break;
  }
}

void GachaPop::ShowPrize(double firstDelay) {
  Card* card = selCard;
  if (!card) return;
  hasPrize = true;
  // The item is set before the turn begins, so the card turns over to the prize that was drawn.
  card->SetItem(prize);
  // The prize is credited at the start of the showing, so the credit does not depend on the
  // animation finishing.
  GrantPrize();
  // While a prize is on show no other card takes a tap.
  SetCardsInteractive(false);
  card->SetInteractions(false);
  card->PlayTurnOn();  // the turn's steps open the chain the showing continues
  card->Sequence({Tweener_Delay::Delay(card, firstDelay), Tweener_Misc::Finish(card, [this] { BringCardToFront(); }),
                  Tweener_Delay::Delay(card, 0.1), Tweener_Move::Move(card, 0.2, 0, 0),
                  Tweener_Misc::Finish(card, [this] { PlayPrizeLight(); })});
}

void GachaPop::OnGet(Card* card) {
  if (!card) return;
  Application::Controller::Get().counter->values.canOffer = false;
  selCard = card;
  // Read before the state changes, because ShowPrize moves the card away from this place.
  selectedCardPosition = Node_Position::GetPosition(card);
  if (curState == 2) {
    SetState(3);
  } else if (curState == 4) {
    SetState(5);
  } else if (!prizeList.empty()) {
    // A video that paid while another prize was on show: it still wins a draw, shown on its card.
    prize = PickSecondPrize();
    card->SetItem(prize);
    GrantPrize();
    card->SetInteractions(false);
    card->PlayTurnOn();
    card->Sequence();
  }
}

void GachaPop::OnClosePop() {
  if (!hasPrize) return;  // only while a won prize is on show
  // Cleared at once, so a second tap finds no prize and cannot advance the state twice.
  hasPrize = false;
  if (Node* light = nodeLight.Get()) light->Destroy(true);
  if (Node* bg = nodeGetBg.Get()) bg->Destroy(true);
  // Puts the card back below the marker, reversing BringCardToFront.
  PutBefore(selCard, nodeCardEnd.Get());
  if (curState == 5)
    OnClose();
  else if (curState == 3)
    SetState(4);
}

void GachaPop::OnClose() {
  Hide(hideAction);
  Application::Controller::Get().ChangeState(AppState::FINISH);
}

GachaItem GachaPop::PickFirstPrize() {
  if (prizeList.empty()) return {};
  GachaItem first = prizeList.front();
  // The copy is taken before the erase, which would leave a reference to the front pointing at
  // another element.
  prizeList.erase(prizeList.begin());
  return first;
}

GachaItem GachaPop::PickSecondPrize() {
  if (prizeList.empty()) return {};
  const bool head = Math::Probably(50);
  // With two or more prizes left, Probably(50) decides between index 0 and index 1; with one left
  // the size test forces index 0. The prize stays in the list.
  return prizeList[head || prizeList.size() < 2 ? 0 : 1];
}

void GachaPop::GrantPrize() {
  // Other prize types and numbers of 0 or less are shown without a credit, a save or the
  // congratulation text.
  if (prize.type != GachaItemType::CURRENCY || prize.num <= 0) return;
  Application::Controller& app = Application::Controller::Get();
  app.counter->AddCurrency(prize.num);
  Application::Saves::BoardSoon();
  if (Entities::Text* t = texts.txtDesc1.Get())
    t->SetText(TextFormat(Localization::GetInstance()->Translate("Congratulations on getting: Diamond {0}"),
                          {std::to_string(prize.num)}));
}

void GachaPop::RevealOtherCards() {
  revealedCount = 0;
  for (Card* c : Cards()) {
    if (c->hasOpen) continue;
    c->SetInteractions(false);
    // The count doubles as the index into the remaining prizes: after the first draw from three,
    // two closed cards show entries 0 and 1. A card beyond the end of the list keeps its earlier
    // item.
    if (revealedCount < static_cast<int>(prizeList.size())) c->SetItem(prizeList[revealedCount]);
    ++revealedCount;
    c->PlayTurnOn();
    c->Sequence();
  }
  SetText("Did not get prize. How about try again now?");
}

void GachaPop::CoverOtherCards() {
  // Turns back the cards that RevealOtherCards opened, using the same hasOpen test, and lets them
  // be tapped for the second round.
  for (Card* c : Cards()) {
    if (c->hasOpen) continue;
    c->PlayTurnOff();
    c->Sequence();
    c->SetInteractions(true);
  }
  SetText("Try again, win top prize");
}

void GachaPop::BringCardToFront() {
  Node* bg = nodeGetBg.Get();
  if (!bg) return;
  bg->Create(true);
  // The backdrop goes above the marker and the chosen card above the backdrop, so the other cards
  // stay behind both. The card is placed second because its place is measured from the backdrop.
  PutAfter(bg, nodeCardEnd.Get());
  PutAfter(selCard, bg);
}

void GachaPop::PlayPrizeLight() { R::LightRays(nodeLight.Get()); }

bool GachaPop::CustomHide() {
  if (Node* bg = background.Get()) {
    // The wait of 0.3 s and the fade of 0.2 s end together with the 0.5 s delay before
    // OnHideFinished.
    Tweener_Delay::Delay(bg, 0.3);
    R::InElastic(Tweener_Color::Fade(bg, 0.2, 0));
    bg->Sequence();
  }
  selCard = nullptr;
  hasPrize = false;
  for (Card* c : Cards()) c->Destroy(true);
  if (Node* getBg = nodeGetBg.Get()) getBg->Destroy(true);
  if (Entities::Button* close = buttons.close.Get()) {
    close->SetInteractions(false);
    // Stops a slide-in that may still be running, which would otherwise work against the slide
    // out.
    close->StopTweens(false);
    R::OutElastic(Tweener_Move::MoveBy(close, 0.2, -100, 0));
    close->Sequence();
  }
  Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] { OnHideFinished(); })});
  return true;
}

void GachaPop::OnHide() {
  SlopePopup::OnHide();
  if (Entities::Button* close = buttons.close.Get()) close->Destroy(true);
}

ENGINE_REGISTER_COMPONENT(Quarno::Popups::GachaPop);
ENGINE_REGISTER_METHOD(Quarno::Popups::GachaPop, OnClosePop);

}  // namespace Quarno::Popups
