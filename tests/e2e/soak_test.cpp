// The soak: a seeded random player plays the real game for a stretch of frames (an hour of play with
// SLOPEMERGE_LONG=1, 20,000 frames otherwise). After every action the board keeps its invariants and the
// application moved only along its roads; at the end nothing logged an error, every part of the scene held the
// same objects at each visit of the run's menu, and (without a sanitizer, full length only) memory stayed within
// 10% of its value after the first minute.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/controller.h"
#include "board/parking_manager.h"
#include "engine/app/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_layout.h"
#include "framework/pool.h"
#include "framework/screen.h"
#include "tests/e2e/e2e_fixture.h"
#include "ui/effects/ui_particle_move.h"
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

// The live objects outside the run's world and track by the part of the scene holding them (the first three
// names of their path, "Canvas/Screens/Menu"; a popup wherever it is shown: "popup Pause"), leaving out the
// hidden copies kept for reuse (pools' spares, the flight effect's idle icons and pickups): how many there are
// depends on the busiest moment so far, not on a leak; they are counted apart, by the same parts.
struct Census {
  std::map<std::string, size_t> kept, spares;
};
Census ObjectsByHolder() {
  std::set<const engine::GameObject*> spare;
  for (engine::GameObject* root : engine::World::Get().roots()) {
    std::vector<Quarno::Pool*> pools;
    root->GetComponentsInChildren(pools, true);
    for (Quarno::Pool* pool : pools)
      for (const engine::Ref<Quarno::Node>& element : pool->GetElements())
        if (Quarno::Node* node = element.Get(); node && !node->gameObject()->activeSelf()) spare.insert(node->gameObject());
    std::vector<Quarno::Application::Effects::UIParticleMove*> flights;
    root->GetComponentsInChildren(flights, true);
    for (Quarno::Application::Effects::UIParticleMove* fx : flights)
      for (engine::Transform* child : fx->transform()->children())
        if (!child->gameObject()->activeSelf()) spare.insert(child->gameObject());
  }
  Census out;
  struct Open {
    engine::Transform* t;
    std::string holder;
    int depth;
    bool spare;
  };
  std::vector<Open> open;
  for (engine::GameObject* root : engine::World::Get().roots())
    if (root->name != "World" && root->name != "Track") open.push_back({root->transform(), root->name, 1, false});
  while (!open.empty()) {
    Open o = open.back();
    open.pop_back();
    o.spare = o.spare || spare.count(o.t->gameObject());
    ++(o.spare ? out.spares : out.kept)[o.holder];
    for (engine::Transform* child : o.t->children()) {
      engine::GameObject* go = child->gameObject();
      const bool popup = !o.spare && go->GetComponent<Quarno::Popups::Popup>() != nullptr;
      open.push_back({child, popup ? "popup " + go->name : o.depth < 3 ? o.holder + "/" + go->name : o.holder,
                      o.depth + 1, o.spare});
    }
  }
  return out;
}

// How many more objects of the run's track a menu visit may show than the first: the menu shows the start of
// the next level, and levels are built of different pieces.
constexpr size_t kTrackSpread = 300;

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
    Census holders;  // outside the run's world and track
    size_t objects;  // all of them
    size_t track;                            // shown in the run's world and track
    long rss;
    size_t heap;      // bytes in use in malloc's heap
    size_t pictures;  // bytes of pictures held on the CPU
    int atlasRows;    // of the glyph atlas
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
    // One count of the live objects per visit of the run's menu, once it stands with nothing over it (a popup,
    // the scratch card, the rating request): a finger on its start button reaches the button.
    auto menuUncovered = [] {
      engine::GameObject* start = Journey::Object("Canvas/Screens/Menu/Start");
      if (!start || !start->activeInHierarchy() || !Journey::ShownPopups().empty()) return false;
      engine::GameObject* hit = engine::EventSystem::Raycast(engine::UiLayout::ScreenRect(start).center());
      while (hit && hit != start) hit = hit->parent();
      return hit != nullptr;
    };
    if (state != AppState::MENU) {
      menuSampled = false;
    } else if (!menuSampled && before == AppState::MENU && menuUncovered()) {
      menuSampled = true;
      const struct mallinfo2 heap = mallinfo2();
      menus.push_back({engine::Time::frameCount(), ObjectsByHolder(), engine::World::Get().objectCount() - RunObjects(false),
                       RunObjects(true), ResidentBytes(), heap.uordblks + heap.hblkhd,
                       engine::Texture::ResidentPixelBytes(), engine::GlyphAtlas::Get().height()});
      if (const char* dump = std::getenv("SLOPEMERGE_SOAK_DUMP")) {
        std::ofstream out(std::string(dump) + "-" + std::to_string(menus.size()) + ".txt");
        std::vector<engine::Transform*> open;
        for (engine::GameObject* root : engine::World::Get().roots()) open.push_back(root->transform());
        while (!open.empty()) {
          engine::Transform* t = open.back();
          open.pop_back();
          out << t->gameObject()->Path() << (t->gameObject()->activeInHierarchy() ? "" : " (off)") << "\n";
          for (engine::Transform* child : t->children()) open.push_back(child);
        }
      }
    }
    if (rssAfterAMinute == 0 && engine::Time::frameCount() - start >= 3600) rssAfterAMinute = ResidentBytes();
    if (rssAfterAQuarter == 0 && engine::Time::frameCount() - start >= 15 * 3600) rssAfterAQuarter = ResidentBytes();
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
  for (const MenuVisit& m : menus) {
    size_t kept = 0;
    for (const auto& [holder, n] : m.holders.kept) kept += n;
    std::printf("soak: menu at frame %d: %zu objects (%zu without spare copies), %zu shown in the run's world; RSS %.1f MB, "
                "heap in use %.1f MB, pictures %.1f MB, glyph atlas %d rows\n",
                m.frame, m.objects, kept, m.track, m.rss / 1e6, m.heap / 1e6, m.pictures / 1e6, m.atlasRows);
  }
  std::printf("soak: RSS after a minute %.1f MB, after a quarter hour %.1f MB, at the end %.1f MB, peak %.1f MB\n",
              rssAfterAMinute / 1e6, rssAfterAQuarter / 1e6, rssAtEnd / 1e6, rssPeak / 1e6);

  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  EXPECT_GT(player.sceneSwitches, 1) << "the player never went between the run and the board";
  // Every part of the scene holds the same objects at each visit it exists at. A part made on its first use
  // stays until the run's scene is loaded again (the scratch card's panel, a reward popup with its burst, the
  // rating request), so it exists at some visits only; a pool's hidden spares are left out (they fill up to the
  // busiest moment so far). In the run's world and track the shown objects count: the menu shows the start of
  // the next level, so they differ by level, within kTrackSpread, and do not grow over the soak.
  ASSERT_GE(menus.size(), 4u) << "too few visits of the run's menu to compare";
  std::map<std::string, std::map<size_t, int>> counts;  // holder -> objects -> first frame seen
  for (const MenuVisit& m : menus)
    for (const auto& [holder, n] : m.holders.kept) counts[holder].emplace(n, m.frame);
  for (const auto& [holder, seen] : counts) {
    int visits = 0;
    for (const MenuVisit& m : menus) visits += m.holders.kept.count(holder) ? 1 : 0;
    if (visits < static_cast<int>(menus.size()))
      std::printf("soak: %s (%zu objects) was there at %d of %zu menu visits\n", holder.c_str(), seen.begin()->first,
                  visits, menus.size());
    if (seen.size() > 1) {
      std::string list;
      for (const auto& [n, frame] : seen) list += " " + std::to_string(n) + " (frame " + std::to_string(frame) + ")";
      ADD_FAILURE() << holder << " held different numbers of objects at the menu:" << list;
    }
  }
  for (const MenuVisit& m : menus)
    EXPECT_LE(m.track, menus.front().track + kTrackSpread) << "shown track objects at the menu, frame " << m.frame;
  // Spare copies fill up to the busiest moment so far and then stop: printed per part, and of the visits a part
  // had spares at, none in the later half holds half as many again as the most of the earlier half (a pool
  // whose copies are never reused grows steadily).
  std::map<std::string, std::pair<size_t, size_t>> spares;  // part -> most spares seen, spares at the last visit
  for (const MenuVisit& m : menus)
    for (const auto& [holder, n] : m.holders.spares) spares[holder].first = std::max(spares[holder].first, n);
  for (auto& [holder, seen] : spares) {
    const auto last = menus.back().holders.spares.find(holder);
    seen.second = last == menus.back().holders.spares.end() ? 0 : last->second;
    std::printf("soak: %s kept up to %zu spare copies (%zu at the last visit)\n", holder.c_str(), seen.first,
                seen.second);
  }
  for (const auto& [holder, seen] : spares) {
    std::vector<std::pair<int, size_t>> visits;  // frame, spares
    for (const MenuVisit& m : menus)
      if (auto it = m.holders.spares.find(holder); it != m.holders.spares.end()) visits.push_back({m.frame, it->second});
    size_t early = 0;
    for (size_t i = 0; i < visits.size() / 2; ++i) early = std::max(early, visits[i].second);
    for (size_t i = visits.size() / 2; i < visits.size() && visits.size() >= 4; ++i)
      EXPECT_LE(visits[i].second, early * 3 / 2 + 1) << holder << ": spare copies grew by the visit at frame "
                                                     << visits[i].first;
  }
  if (menus.size() >= 10) {
    const size_t half = menus.size() / 2;
    size_t earlyTrack = 0;
    for (size_t i = 0; i < half; ++i) earlyTrack = std::max(earlyTrack, menus[i].track);
    for (size_t i = half; i < menus.size(); ++i)
      EXPECT_LE(menus[i].track, earlyTrack * 3 / 2) << "shown track objects grew by the visit at frame " << menus[i].frame;
  }
  // Memory over the hour (the full-length form only). The first minute visits both scenes, the store and the
  // skins; pictures keep no CPU copy once loaded, so what is loaded later adds little, and a leak shows as
  // growth. So the end stays within 10% of the memory after the first minute.
#ifndef SOAK_ASAN  // the sanitizer's quarantine holds freed memory on purpose
  if (!LongRuns()) return;
  ASSERT_GT(rssAfterAMinute, 0);
  EXPECT_LE(rssAtEnd, rssAfterAMinute * 1.10) << "memory grew more than 10% after the first minute";
#endif
}

}  // namespace
}  // namespace testing_support
