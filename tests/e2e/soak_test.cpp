// The soak: a seeded random player plays the real game for a stretch of frames (an hour of play with
// SLOPEMERGE_LONG=1, 20,000 frames otherwise). After every action the board keeps its invariants and the
// application moved only along its roads; at the end nothing logged an error, the live objects at the run's
// menu did not grow from visit to visit, and (without a sanitizer, full length only) memory stayed within 10% of
// its value after the first quarter hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "app/controller.h"
#include "board/parking_manager.h"
#include "engine/app/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/random_player.h"
#include "tests/support/board_invariants.h"
#include "tests/support/journey.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif

namespace testing_support {
namespace {

using Quarno::Application::AppState;
using Quarno::Application::AppStateName;

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Objects of the run's world and generated track (the top objects "World" and "Track"): only the shown ones, or
// every one, pooled included. Their pools fill up to what the fastest run so far needed.
size_t RunObjects(bool shownOnly) {
  size_t n = 0;
  std::vector<engine::Transform*> open;
  for (engine::GameObject* root : engine::World::Get().roots())
    if (root->name == "World" || root->name == "Track") open.push_back(root->transform());
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    if (shownOnly && !t->gameObject()->activeInHierarchy()) continue;
    ++n;
    for (engine::Transform* child : t->children()) open.push_back(child);
  }
  return n;
}

// How many more objects a menu visit may hold than the first: what a scene makes on first use (the panels and
// pools above, some 170 objects) and the pieces of differently built levels, far below a heap that grows.
constexpr size_t kLazySpread = 300;

// Frames of the first quarter hour of play, after which memory holds what the game keeps.
constexpr int kQuarterHour = 15 * 3600;

class SoakTest : public EndToEndTest {};

TEST_F(SoakTest, RandomPlayKeepsTheBoardTheStatesMemoryAndObjectsSound) {
  const int frames = LongRuns() ? 216000 : 20000;
  LogKeeper log;
  ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 120)) << AppStateName(Journey::State());

  // The first minute visits both scenes, the store and the skins once, so the memory after it holds what each
  // of them loads.
  Journey::Seconds(1);
  Journey::DismissPopups();
  // A fresh player reaches the board from the finish screen: a run lost at once, then the board button.
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Menu/Start"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::GAME, 120)) << AppStateName(Journey::State());
  {
    const float w = engine::Input::screenWidth();
    Journey::Drag({w * 0.5f, 900}, {w * 0.98f, 900}, 3, 0);
    engine::ScriptedInput::Press(engine::Time::frameCount() + 1, {w * 0.98f, 900});
    ASSERT_TRUE(Journey::UntilState(AppState::FINISH, 900)) << AppStateName(Journey::State());
    engine::ScriptedInput::Release(engine::Time::frameCount() + 1, {w * 0.98f, 900});
  }
  ASSERT_TRUE(Journey::UntilVisible("Canvas/Screens/Finish/Actions/Rank", 600));
  Journey::Seconds(1.5);
  Journey::DismissPopups();
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Finish/Actions/Rank"), "");
  ASSERT_TRUE(Journey::Until([] { return Quarno::Board::ParkingManager::Instance() && Journey::State() == AppState::MERGED; }, 900));
  Journey::Seconds(2);
  Journey::DismissPopups();
  // The store and the skin carousel load their pictures on their first opening.
  for (const char* screen : {"Store", "SkinLayer"}) {
    ASSERT_EQ(Journey::Tap(std::string("Canvas/Screens/Merged/Top/") + (screen[0] == 'S' && screen[1] == 't' ? "Shop" : "Skin")), "");
    ASSERT_TRUE(Journey::UntilVisible(std::string("Canvas/Screens/") + screen, 300)) << screen;
    Journey::Seconds(1);
    const std::string close = Journey::FindVisible(std::string("Canvas/Screens/") + screen, {"Close"});
    ASSERT_EQ(Journey::Tap(close), "") << screen;
    ASSERT_TRUE(Journey::UntilState(AppState::MERGED, 300)) << screen;
    Journey::Seconds(1);
  }
  ASSERT_EQ(Journey::Tap("Canvas/Screens/Merged/Bottom/Play"), "");
  ASSERT_TRUE(Journey::UntilState(AppState::MENU, 900)) << AppStateName(Journey::State());

  RandomPlayer player(20261230);
  int64_t awaySeconds = 0;
  player.away = [&](int64_t seconds) {
    awaySeconds += seconds;
    engine::Clock::SetFixedLocal(kNoon + engine::Time::frameCount() / 60 + awaySeconds);
  };
  const int start = engine::Time::frameCount();
  std::deque<std::string> recent;  // the last actions, for a failure's story
  auto story = [&] {
    std::string s;
    for (const std::string& a : recent) s += "\n  " + a;
    return s;
  };
  int failures = 0;
  long rssAfterAMinute = 0, rssAfterAQuarter = 0, rssPeak = 0;
  struct MenuVisit {
    int frame;
    size_t objects;  // outside the run's world and track
    size_t track;    // shown in the run's world and track
    long rss;
  };
  std::vector<MenuVisit> menus;
  bool menuSampled = false;
  int actions = 0;
  int nothingToTapSince = engine::Time::frameCount();
  AppState stateNow = Journey::State();
  int stateSince = engine::Time::frameCount();

  while (engine::Time::frameCount() - start < frames && failures < 5) {
    const AppState before = Journey::State();
    const std::string what = player.Act();
    ++actions;
    engine::Clock::SetFixedLocal(kNoon + engine::Time::frameCount() / 60 + awaySeconds);
    recent.push_back(std::to_string(engine::Time::frameCount()) + " " + AppStateName(before) + ": " + what);
    if (recent.size() > 25) recent.pop_front();
    if (std::getenv("SLOPEMERGE_SOAK_VERBOSE")) std::printf("%s\n", recent.back().c_str());

    for (const RandomPlayer::Transition& t : player.TakeTransitions())
      if (!RandomPlayer::Legal(t.from, t.to)) {
        ADD_FAILURE() << "frame " << t.frame << ": " << AppStateName(t.from) << " -> " << AppStateName(t.to)
                      << " is not a road of the game" << story();
        ++failures;
      }
    const AppState state = Journey::State();
    if (state != stateNow) stateNow = state, stateSince = engine::Time::frameCount();
    // Outside a run, ten seconds in one state with nothing a finger could tap leave the player stuck.
    if (state == AppState::GAME || RandomPlayer::AnyButtonReachable()) {
      nothingToTapSince = engine::Time::frameCount();
    } else if (engine::Time::frameCount() - std::max(nothingToTapSince, stateSince) > 600) {
      ADD_FAILURE() << "frame " << engine::Time::frameCount() << ": stuck in " << AppStateName(state)
                    << " with nothing to tap" << story();
      ++failures;
      break;
    }
    // A screen of its own (the menu, the finish, the store, the skins ...) that two minutes of random taps
    // cannot leave holds the player: only a run and the board are played for long.
    if (state != AppState::GAME && state != AppState::MERGED && engine::Time::frameCount() - stateSince > 2 * 3600) {
      ADD_FAILURE() << "frame " << engine::Time::frameCount() << ": stuck in " << AppStateName(state)
                    << " for two minutes" << story();
      ++failures;
      break;
    }
    if (auto* board = Quarno::Board::ParkingManager::Instance();
        board && (state == AppState::MERGED || state == AppState::STORE || state == AppState::SKIN)) {
      if (const std::string broken = board_tests::CheckBoard(*board); !broken.empty()) {
        ADD_FAILURE() << "frame " << engine::Time::frameCount() << ": " << broken << story();
        ++failures;
      }
    }
    // One count of the live objects per visit of the run's menu, once it stands with no popup over it.
    if (state != AppState::MENU) {
      menuSampled = false;
    } else if (!menuSampled && before == AppState::MENU && Journey::ShownPopups().empty() &&
               Journey::Visible("Canvas/Screens/Menu/Start")) {
      menuSampled = true;
      menus.push_back({engine::Time::frameCount(), engine::World::Get().objectCount() - RunObjects(false),
                       RunObjects(true), ResidentBytes()});
      if (const char* dump = std::getenv("SLOPEMERGE_SOAK_DUMP")) {
        std::ofstream out(std::string(dump) + "-" + std::to_string(menus.size()) + ".txt");
        std::vector<engine::Transform*> open;
        for (engine::GameObject* root : engine::World::Get().roots()) open.push_back(root->transform());
        while (!open.empty()) {
          engine::Transform* t = open.back();
          open.pop_back();
          out << t->gameObject()->Path() << "\n";
          for (engine::Transform* child : t->children()) open.push_back(child);
        }
      }
    }
    if (rssAfterAMinute == 0 && engine::Time::frameCount() - start >= 3600) rssAfterAMinute = ResidentBytes();
    if (rssAfterAQuarter == 0 && engine::Time::frameCount() - start >= kQuarterHour) rssAfterAQuarter = ResidentBytes();
    rssPeak = std::max(rssPeak, ResidentBytes());
    if (!log.Errors().empty() && failures == 0) {
      ADD_FAILURE() << "an error was logged: " << log.Errors().front() << story();
      ++failures;
    }
  }
  const long rssAtEnd = ResidentBytes();

  std::printf("soak: %d frames, %d actions (%d run, %d board), %d scene switches, %zu menu visits\n",
              engine::Time::frameCount() - start, actions, player.runActions, player.boardActions,
              player.sceneSwitches, menus.size());
  for (const MenuVisit& m : menus)
    std::printf("soak: menu at frame %d: %zu objects, %zu shown in the run's world, RSS %.1f MB\n", m.frame,
                m.objects, m.track, m.rss / 1e6);
  std::printf("soak: RSS after a minute %.1f MB, after a quarter hour %.1f MB, at the end %.1f MB, peak %.1f MB\n",
              rssAfterAMinute / 1e6, rssAfterAQuarter / 1e6, rssAtEnd / 1e6, rssPeak / 1e6);

  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  EXPECT_GT(player.sceneSwitches, 1) << "the player never went between the run and the board";
  // No heap of objects grows from visit to visit. Counts differ between visits: panels and pools made on their
  // first use stay for the scene (the scratch card's panel, 64 objects; a reward popup's burst, 100), the rating
  // request leaves once answered. In the run's world and track only the shown objects count (their pools fill up
  // to what the fastest run so far needed). So no visit holds more than kLazySpread objects above the first, and
  // over a long soak the later half of the visits never holds more than the earlier half did.
  ASSERT_GE(menus.size(), 4u) << "too few visits of the run's menu to compare";
  for (const MenuVisit& m : menus) {
    EXPECT_LE(m.objects, menus.front().objects + kLazySpread) << "live objects at the menu, frame " << m.frame;
    EXPECT_LE(m.track, menus.front().track + kLazySpread) << "shown track objects at the menu, frame " << m.frame;
  }
  if (menus.size() >= 10) {
    const size_t half = menus.size() / 2;
    size_t early = 0, earlyTrack = 0;
    for (size_t i = 0; i < half; ++i) {
      early = std::max(early, menus[i].objects);
      earlyTrack = std::max(earlyTrack, menus[i].track);
    }
    for (size_t i = half; i < menus.size(); ++i) {
      EXPECT_LE(menus[i].objects, early) << "live objects grew by the menu visit at frame " << menus[i].frame;
      EXPECT_LE(menus[i].track, earlyTrack * 3 / 2) << "shown track objects grew by the visit at frame " << menus[i].frame;
    }
  }
  // Memory over the hour (the full-length form only). The caches fill during the first minutes of play (each
  // picture shown once, glyphs at each text size, pools as large as the fastest run needed) and then hold: a
  // leak shows as growth after that. So the end stays within 10% of the memory after a quarter hour.
#ifndef SOAK_ASAN  // the sanitizer's quarantine holds freed memory on purpose
  if (!LongRuns()) return;
  ASSERT_GT(rssAfterAQuarter, 0);
  EXPECT_LE(rssAtEnd, rssAfterAQuarter * 1.10) << "memory grew more than 10% after the first quarter hour";
#endif
}

}  // namespace
}  // namespace testing_support
