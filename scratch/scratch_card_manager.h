// The daily scratch card's manager and counters. ScratchCardPrefs holds the four counters in the preference
// store and writes the store through at every change, so a paid card and the day's limit survive a kill.
// ScratchCardManager loads the card panel and the run menu's entry button by address and resets the day.
#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/time/calendar_date.h"

namespace engine {
class GameObject;
}
namespace Quarno::Application {
class SlopeController;
}

namespace Quarno::Scratch {

class ScrapingCardSystem;
class ScratchersEnterBtn;

class ScratchCardPrefs {
 public:
  static constexpr const char* kRemaining = "wwvv_RemainingScrapingCardTimes";
  static constexpr const char* kTodayUsed = "wwvv_TodayUsedScrapingCardTimes";
  static constexpr const char* kUsed = "wwvv_UsedScrapingCardTimes";
  static constexpr const char* kDailyTime = "wwvv_sc_DailyTime";
  // Cards paid per day at most.
  static constexpr int dailyLimit = 10;

  // Counts read below 0 as 0 (a damaged store); the remaining count defaults to 1.
  static int GetRemainingTimes();
  static void SetRemainingTimes(int value);
  static int GetTodayUsedTimes();
  static void SetTodayUsedTimes(int value);
  static int GetUsedTimes();
  static void SetUsedTimes(int value);
  static std::string GetDailyTime();
  static void SetDailyTime(const std::string& value);
};

class ScratchCardManager {
 public:
  static ScratchCardManager& instance();

  std::string cardAddress = "ScrapingCard/ScrapingCardSystem";
  std::string enterButtonAddress = "ScrapingCard/scrapingEnterBtn";
  engine::Ref<ScrapingCardSystem> cardSystem;
  engine::Ref<ScratchersEnterBtn> enterButton;
  engine::Ref<engine::GameObject> enterButtonAnchor;
  engine::Ref<engine::GameObject> cardParent;
  // The run scene's controller (null in a scene without one): the touch camera and the flights' target.
  engine::Ref<Application::SlopeController> controller;

  // Forgets the previous scene's objects and runs the daily reset.
  void Setup(engine::GameObject* anchor, engine::GameObject* parent,
             Application::SlopeController* runController = nullptr);
  // Forgets every object and request without touching the counters.
  void Forget();
  void ResetDaily();
  void ShowEnterButton();
  void HideEnterButton();
  void ShowCard();

  static std::string FormatDay(const engine::CalendarDate& date);
  // Null for anything but a valid "yyyy-MM-dd" date.
  static std::optional<engine::CalendarDate> ParseDay(const std::string& text);

  // Requests in flight (tests).
  bool cardLoading() const { return cardLoading_; }
  bool buttonLoading() const { return buttonLoading_; }

  // Hooks the manager to the run scene's start and menu events (idempotent).
  static void HookRunScene();

 private:
  bool buttonWanted_ = false;  // the latest Show/Hide request, applied when a load completes
  bool buttonLoading_ = false;
  bool cardLoading_ = false;
  int generation_ = 0;  // bumped by Setup: loads of an older scene are ignored
};

}  // namespace Quarno::Scratch
