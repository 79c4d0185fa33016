// The run popups' tests: the "Application" scene loaded headless at a fixed local time, with the ad stand-in's
// outcomes scripted per test.
#pragma once

#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/controller.h"
#include "data/game_data_dao.h"
#include "engine/storage/prefs.h"
#include "app/slope_controller.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ad_mediation.h"
#include "engine/time/clock.h"
#include "tests/support/game_scene_test.h"

namespace popup_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class RunPopupsTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::AdMediation::Get().Configure(sdk);
  }
  // Each later rewarded video ends this way, in order.
  void ScriptVideos(std::vector<engine::AdShowOutcome> outcomes) {
    sdk.shows = std::move(outcomes);
    engine::AdMediation::Get().Configure(sdk);
  }
  void LoadRun() {
    ASSERT_EQ(engine::SceneManager::LoadSceneNow("Application"), "");
    Step(10);
  }
  // Run progress of a player from before the board existed (the old-player notice is due).
  void MakeOldPlayer(int level, int currency) {
    engine::Prefs::SetInt("values.level", level);
    engine::Prefs::SetInt("values.currency", currency);
    engine::Prefs::Delete(Quarno::Application::Controller::kOldPlayerKey);
    engine::Prefs::Save();
  }
  Quarno::Application::SlopeController* Run() { return App().slopeController.Get(); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Steps until `done` holds (at most `seconds`).
  template <class F>
  bool Until(F done, double seconds = 5) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) Step(1);
    return done();
  }

  // What a restart would find: the diamonds in the save file and a preference in the preference file.
  int DiamondsOnDisk() {
    Quarno::GameDataDao disk;
    disk.saveDir = App().dao->saveDir;
    disk.saveFileName = App().dao->saveFileName;
    disk.Load();
    return disk.dataModel.diamond;
  }
  int PrefOnDisk(const std::string& key, int fallback = -1) {
    std::ifstream in(engine::Prefs::FilePath());
    if (!in) return fallback;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return fallback;
    if (!j.contains("ints") || !j["ints"].contains(key)) return fallback;
    const nlohmann::json& v = j["ints"][key];
    if (v.is_number_integer()) return v.get<int>();
    return fallback;
  }
};

}  // namespace popup_tests
