// The run popups, open and after their reward, in the run scene.
#include <functional>
#include <string>

#include "app/controller.h"
#include "app/slope_controller.h"
#include "data/ball_item.h"
#include "data/game_config.h"
#include "tools/gallery/gallery.h"
#include "ui/popups/currency_mission.h"
#include "ui/popups/currency_reward.h"
#include "ui/popups/gacha_pop.h"
#include "ui/widgets/gacha_card.h"
#include "ui/popups/notice_popups.h"
#include "ui/popups/pause.h"
#include "ui/popups/unlock_index.h"
#include "ui/popups/unlock_popups.h"

namespace {

using Quarno::Application::Controller;
using Quarno::Application::SlopeController;

// Records the failure itself, so callers only test for null and then skip their step.
SlopeController* Run() {
  Controller* app = Controller::Instance();
  SlopeController* run = app ? app->slopeController.Get() : nullptr;
  if (!run) gallery::Fail("no run scene controller");
  return run;
}

// Casts the controller's general popup pointer to the type whose Show the entry needs. A null
// pointer and a popup of another type both give null and one recorded failure, with `name` used
// only in that message.
template <class T>
T* Popup(Quarno::Popups::Popup* popup, const char* name) {
  auto* p = dynamic_cast<T*>(popup);
  if (!p) gallery::Fail(std::string("no ") + name + " popup in the run scene");
  return p;
}

// An entry that opens a popup `open` seconds after the menu is up and takes the picture `after` seconds later.
void Entry(const char* name, std::function<void()> open, float after) {
  // `open` and `after` are captured by copy, since the script is built, and its steps run, after
  // this function has returned. The popup opens 15 frames (0.25 s) after the lead-in.
  gallery::Register({name, "Application", [open, after](gallery::Script& s) {
                       s.Wait(0.25f).Do(open).Wait(after);
                     }});
}

// A ball from the middle of the table, for a price on the coin button.
Quarno::BallItem SomeBall() {
  // Index 7 is the eighth ball, so the table needs at least eight rows. With a shorter one a
  // default BallItem is returned and the entry still runs.
  const auto& balls = Quarno::GameConfig::GetInstance()->ballList;
  return balls.size() > 7 ? balls[7] : Quarno::BallItem{};
}

// Registers the popups during static initialization. Inside the lambda the unqualified Popup still
// means the template above: names brought in by the using-directive count as global ones, and the
// unnamed namespace is searched first.
const bool registered = [] {
  using namespace Quarno::Popups;
  gallery::Register({"popup_pause", "Application", [](gallery::Script& s) {
                       // The run started by the menu's button, as a player does, so the menu leaves first.
                       s.Wait(0.5f).Tap("Canvas/Screens/Menu/Start").Wait(2.0f).Do([] {
                         // Pausing goes through the controller and not through the popup, so it
                         // needs the game that the tap started 2 s (120 frames) earlier.
                         if (SlopeController* r = Run()) r->Pause();
                       }).Wait(0.6f);
                     }});
  // Shows the popup and leaves it alone for 3.6 s, or 216 frames. The prize entry below repeats
  // this wait before it picks a card, so the two should change together.
  gallery::Register({"popup_gacha_cards", "Application", [](gallery::Script& s) {
                       s.Wait(0.25f).Do([] {
                         if (SlopeController* r = Run()) Popup<GachaPop>(r->popups.gachaPop.Get(), "gacha")->Show();
                       }).Wait(3.6f);
                     }});
  gallery::Register({"popup_gacha_prize", "Application", [](gallery::Script& s) {
                       s.Wait(0.25f).Do([] {
                         if (SlopeController* r = Run()) Popup<GachaPop>(r->popups.gachaPop.Get(), "gacha")->Show();
                       }).Wait(3.6f).Do([] {
                         if (SlopeController* r = Run()) {
                           auto* g = Popup<GachaPop>(r->popups.gachaPop.Get(), "gacha");
                           // The pick is a direct call to OnGet with the second card, not a tap,
                           // so the card's place on the screen does not matter. An unset card2
                           // skips the pick without recording a failure.
                           if (g && g->card2) g->OnGet(g->card2.Get());
                         }
                       }).Wait(1.2f);
                     }});
  Entry("popup_mission", [] {
    if (SlopeController* r = Run()) Popup<CurrencyMission>(r->popups.currency.mission.Get(), "mission")->Show();
  }, 1.0f);
  // The same Show call as in popup_mission; only the wait differs. That entry stops after 1 s (60
  // frames), this one after 3.2 s (192 frames), so a change in the popup's timing can call for new
  // values here.
  Entry("popup_mission_reward", [] {
    if (SlopeController* r = Run()) Popup<CurrencyMission>(r->popups.currency.mission.Get(), "mission")->Show();
  }, 3.2f);
  Entry("popup_present", [] {
    if (SlopeController* r = Run())
      Popup<CurrencyPresent>(r->popups.currency.present.Get(), "present")->Show(PresentKind::FIRST);
  }, 0.6f);
  // Differs from popup_present in the wait alone: 168 frames after opening instead of 36.
  Entry("popup_present_reward", [] {
    if (SlopeController* r = Run())
      Popup<CurrencyPresent>(r->popups.currency.present.Get(), "present")->Show(PresentKind::FIRST);
  }, 2.8f);
  Entry("popup_promotion", [] {
    if (SlopeController* r = Run())
      Popup<CurrencyPromotion>(r->popups.currency.promotion.Get(), "promotion")->Show(200, nullptr);
  }, 0.75f);
  Entry("popup_vip", [] {
    if (SlopeController* r = Run()) Popup<CurrencyVip>(r->popups.currency.vipDaily.Get(), "vip")->Show(0);
  }, 1.2f);
  Entry("popup_unlock_random", [] {
    if (SlopeController* r = Run())
      Popup<UnlockRandom>(r->popups.unlock.random.Get(), "unlock")->Show(UnlockItemType::BALL, nullptr, false);
  }, 1.8f);
  Entry("popup_unlock_new_ball", [] {
    if (SlopeController* r = Run())
      Popup<UnlockNewBall>(r->popups.unlock.newBall.Get(), "new ball")->Show(SomeBall(), nullptr);
  }, 1.8f);
  Entry("popup_unlock_index", [] {
    if (SlopeController* r = Run())
      Popup<UnlockIndex>(r->popups.unlock.index.Get(), "unlock index")->ShowBall(7, nullptr);
  }, 1.8f);
  Entry("popup_rank", [] {
    if (SlopeController* r = Run()) Popup<RankPop>(r->popups.rankPop.Get(), "rank")->Show(2);
  }, 0.6f);
  Entry("popup_rank_prize", [] {
    if (SlopeController* r = Run()) r->popups.rankPrize->Show();
  }, 0.6f);
  Entry("popup_update_info", [] {
    if (SlopeController* r = Run()) Popup<UpdataInfoPop>(r->popups.upInfoPop.Get(), "update info")->Show();
  }, 0.6f);
  return true;
}();

}  // namespace
