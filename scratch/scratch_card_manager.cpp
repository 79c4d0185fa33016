/*
 * Runs the scratch card around the run scene: clamped counters in the preference store, the day
 * change, and loading of the entry button and the card panel. An engine module subscribes to the
 * scene's events at start; scene ready leads to Setup, and menu events lead to showing or hiding
 * the button. Setup has to come before the show calls, because it drops the earlier scene's
 * references and flags. Each load captures the generation number at its request, and its callback
 * compares that with the current one before touching shared state.
 */
#include "scratch/scratch_card_manager.h"

#include <algorithm>
#include <cstdio>

#include "app/slope_controller.h"
#include "engine/app/module.h"
#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/node.h"
#include "scratch/scraping_card_system.h"
#include "scratch/scratchers_enter_btn.h"

namespace Quarno::Scratch {

namespace {

// A failed save is only logged, so callers of the setters get no sign that the value did not reach
// the disk.
void WriteThrough() {
  if (!engine::Prefs::Save()) engine::Log::Warning("scratch card: counters not written: " + engine::Prefs::LastSaveError());
}

int ReadCount(const char* key, int fallback) { return std::max(0, engine::Prefs::GetInt(key, fallback)); }

// Clamps on writing as well as on reading: a caller that counts down past zero stores 0, not -1.
void WriteCount(const char* key, int value) {
  engine::Prefs::SetInt(key, std::max(0, value));
  WriteThrough();
}

}  // namespace

// The fallback of 1 applies only while the key is absent, so a new player starts with one card; a
// stored 0 stays 0.
int ScratchCardPrefs::GetRemainingTimes() { return ReadCount(kRemaining, 1); }
void ScratchCardPrefs::SetRemainingTimes(int value) { WriteCount(kRemaining, value); }
int ScratchCardPrefs::GetTodayUsedTimes() { return ReadCount(kTodayUsed, 0); }
void ScratchCardPrefs::SetTodayUsedTimes(int value) { WriteCount(kTodayUsed, value); }
int ScratchCardPrefs::GetUsedTimes() { return ReadCount(kUsed, 0); }
void ScratchCardPrefs::SetUsedTimes(int value) { WriteCount(kUsed, value); }
std::string ScratchCardPrefs::GetDailyTime() { return engine::Prefs::GetString(kDailyTime, ""); }
void ScratchCardPrefs::SetDailyTime(const std::string& value) {
  engine::Prefs::SetString(kDailyTime, value);
  WriteThrough();
}

// Built on the first call, so it does not depend on the order in which static objects of other
// files are initialised.
ScratchCardManager& ScratchCardManager::instance() {
  static ScratchCardManager manager;
  return manager;
}

// Zero padding gives the ten characters ParseDay insists on: year 2024, month 3, day 5 becomes
// "2024-03-05". Without it the stored day would be refused and the count reset at every Setup.
std::string ScratchCardManager::FormatDay(const engine::CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<engine::CalendarDate> ScratchCardManager::ParseDay(const std::string& text) {
  // The length is tested first, so the indexes 4 and 7 exist when they are read. "2024-3-5" has
  // eight characters and is refused here, before Parse sees it.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  return engine::CalendarDate::Parse(text);
}

void ScratchCardManager::Setup(engine::GameObject* anchor, engine::GameObject* parent,
                               Application::SlopeController* runController) {
  // Has to run before the assignments, since it nulls the same references, and it makes loads
  // still under way for the previous scene stale.
  Forget();
  enterButtonAnchor = anchor;
  cardParent = parent;
  controller = runController;
  ResetDaily();
}

// Only drops references; the objects themselves are not destroyed here. Clearing the loading flags
// lets the next scene request its own button and panel at once, even while an old load is still
// running. That old load captured, say, generation 4, finds 5 on completion, and destroys its
// object.
void ScratchCardManager::Forget() {
  ++generation_;
  enterButton = nullptr;
  cardSystem = nullptr;
  enterButtonAnchor = nullptr;
  cardParent = nullptr;
  controller = nullptr;
  buttonWanted_ = false;
  buttonLoading_ = cardLoading_ = false;
}

// Resets today's count only; the remaining cards and the total carry over. With "2024-03-05"
// stored, the 6th gives a difference of 1 and resets, while a second start on the 5th gives 0 and
// changes nothing.
void ScratchCardManager::ResetDaily() {
  engine::CalendarDate today = engine::Clock::LocalDate();
  std::optional<engine::CalendarDate> stored = ParseDay(ScratchCardPrefs::GetDailyTime());
  // A missing or unreadable day counts as a first start. A clock moved back keeps today's count.
  if (!stored || today.ToDays() - stored->ToDays() >= 1) {
    // The count is written before the day. If the process dies between the two saves, the old day
    // is still stored and the next start resets again; the other way round, yesterday's count
    // would stand for the whole new day.
    ScratchCardPrefs::SetTodayUsedTimes(0);
    ScratchCardPrefs::SetDailyTime(FormatDay(today));
  }
}

void ScratchCardManager::ShowEnterButton() {
  // Recorded before the early returns, so a show during a load that was hidden meanwhile still
  // takes effect when the load completes.
  buttonWanted_ = true;
  if (ScratchersEnterBtn* button = enterButton.Get()) {
    button->gameObject()->SetActive(true);
    return;
  }
  if (buttonLoading_) return;
  buttonLoading_ = true;
  int generation = generation_;
  engine::Addressables::InstantiateAsync(
      enterButtonAddress,
      [this, generation](engine::GameObject* go) {
        if (generation != generation_) {
          engine::Destroy(go);
          return;
        }
        // Cleared only after the generation check: a stale callback must not clear the flag that
        // now belongs to the new scene's request. It is cleared before the component check, so a
        // prefab without the component can be requested again by a later show.
        buttonLoading_ = false;
        ScratchersEnterBtn* button = go ? go->GetComponent<ScratchersEnterBtn>() : nullptr;
        if (!button) {
          engine::Log::Warning("scratch card: " + enterButtonAddress + " has no ScratchersEnterBtn");
          if (go) engine::Destroy(go);
          return;
        }
        enterButton = button;
        if (engine::GameObject* anchor = enterButtonAnchor.Get()) {
          engine::Transform* t = go->transform();
          t->SetParent(anchor->transform()->parent(), false);
          engine::RectTransform* from = anchor->rectTransform();
          engine::RectTransform* to = go->rectTransform();
          if (from && to) {  // UI: the anchor's place in its parent's layout
            to->anchorMin = from->anchorMin;
            to->anchorMax = from->anchorMax;
            to->anchoredPosition3D = from->anchoredPosition3D;
          } else {
            t->SetLocalPosition(anchor->transform()->localPosition());
          }
          t->SetSiblingIndex(anchor->transform()->GetSiblingIndex());
        }
        // A hide that came while loading wins: the button stays off during a run.
        go->SetActive(buttonWanted_);
      },
      [this, generation](const std::string& error) {
        // Like the success path, a stale failure leaves the newer request's flag alone. Clearing
        // it for the current one allows another try.
        if (generation == generation_) buttonLoading_ = false;
        engine::Log::Warning("scratch card: entry button not loaded: " + error);
      });
}

// A load in flight is not cancelled; its callback reads buttonWanted_ and leaves the new button
// inactive.
void ScratchCardManager::HideEnterButton() {
  buttonWanted_ = false;
  if (ScratchersEnterBtn* button = enterButton.Get()) button->gameObject()->SetActive(false);
}

// The panel is kept after its first load, so later calls only activate it again. Unlike the button
// there is no wanted flag: a load that completes in the same scene shows the panel at once.
void ScratchCardManager::ShowCard() {
  if (ScrapingCardSystem* card = cardSystem.Get()) {
    card->gameObject()->SetActive(true);
    return;
  }
  // A second tap while the panel loads makes no second panel.
  if (cardLoading_) return;
  cardLoading_ = true;
  int generation = generation_;
  engine::Addressables::InstantiateAsync(
      cardAddress,
      [this, generation](engine::GameObject* go) {
        if (generation != generation_) {
          engine::Destroy(go);
          return;
        }
        cardLoading_ = false;
        ScrapingCardSystem* card = go ? go->GetComponent<ScrapingCardSystem>() : nullptr;
        if (!card) {
          engine::Log::Warning("scratch card: " + cardAddress + " has no ScrapingCardSystem");
          if (go) engine::Destroy(go);
          return;
        }
        cardSystem = card;
        if (engine::GameObject* parent = cardParent.Get()) {
          go->transform()->SetParent(parent->transform(), false);
          // Just under the run's currency bar and the flights above it, so the payout shows over the panel.
          Node* bar = controller ? controller->displayCurrency.Get() : nullptr;
          // A sibling index has meaning only among children of one parent, so the bar's index is
          // used only if the panel was put under that same parent.
          if (bar && bar->transform()->parent() == parent->transform())
            go->transform()->SetSiblingIndex(bar->transform()->GetSiblingIndex());
        }
        go->SetActive(true);
      },
      [this, generation](const std::string& error) {
        if (generation == generation_) cardLoading_ = false;
        engine::Log::Warning("scratch card: panel not loaded: " + error);
      });
}

void ScratchCardManager::HookRunScene() {
  // Lives as long as the process, so repeated calls add no second subscription and an event is not
  // handled twice.
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  using Application::SlopeController;
  SlopeController::sceneReady.Subscribe([](SlopeController* run) {
    engine::GameObject* anchor = run->tranScEnter.Get();
    // May end up null without a scaler or a parented bar; ShowCard then skips the parenting and
    // still activates the panel.
    engine::GameObject* parent = run->canvasScaler ? run->canvasScaler->gameObject() : nullptr;
    // The panel shares the currency bar's parent when there is one (see ShowCard).
    if (Node* bar = run->displayCurrency.Get(); bar && bar->transform()->parent())
      parent = bar->transform()->parent()->gameObject();
    instance().Setup(anchor, parent, run);
  });
  SlopeController::enterButton.Subscribe([](bool show) {
    if (show)
      instance().ShowEnterButton();
    else
      instance().HideEnterButton();
  });
}

namespace {
// Hooks the run scene's events once the engine starts (after every static initialiser ran).
class ScratchHookModule : public engine::EngineModule {
 public:
  const char* Name() const override { return "scratch"; }
  void OnInit(const engine::Options&) override { ScratchCardManager::HookRunScene(); }
  // Tests: a fresh manager for each engine.
  void OnReset() override {
    // Makes loads requested before the reset stale; the stored counters and the two addresses keep
    // their values.
    ScratchCardManager::instance().Forget();
    ScratchCardManager::HookRunScene();
  }
};
ScratchHookModule hookModule;
// The comma expression registers the module while statics are initialised. hookModule is defined
// above it in the same file, so it is already constructed when its address is handed over.
const bool hookRegistered = (engine::Modules::Register(&hookModule), true);
}  // namespace

}  // namespace Quarno::Scratch
