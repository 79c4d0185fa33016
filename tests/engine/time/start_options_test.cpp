// The start-up options the time and storage modules apply, driven through the modules as the app does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/system_language.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

engine::EngineModule& ModuleNamed(const std::string& name) {
  for (engine::EngineModule* m : engine::Modules::All())
    if (m->Name() == name) return *m;
  throw std::runtime_error("no module " + name);
}

class StartOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Clock::Reset();
    engine::SystemLanguage::Reset();
    engine::DataDirectory::Reset();
  }
};

TEST_F(StartOptionsTest, TimeOptionsSetClockSeedAndLanguage) {
  engine::Options options;
  options.clock = "2026-12-30T10:00:00";
  options.seed = 77;
  options.lang = "pt_BR";
  engine::Clock::SetOffsetSource([](int64_t) { return 0; });
  ModuleNamed("time").OnInit(options);
  EXPECT_EQ(engine::Clock::UtcNow(), 1798624800);
  EXPECT_EQ(engine::Random::GetSeed(), 77u);
  EXPECT_EQ(engine::SystemLanguage::Get(), "pt");

  options = {};
  options.clock = "tomorrow";
  testing_support::LogCapture log;
  ModuleNamed("time").OnInit(options);
  EXPECT_TRUE(log.Contains("--clock tomorrow"));
  EXPECT_EQ(engine::Clock::UtcNow(), 1798624800);
}

TEST_F(StartOptionsTest, StorageUsesTheDataDirOptionAndSavesChangesOnQuit) {
  std::string pattern = (fs::temp_directory_path() / "slopemerge-options-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  engine::Prefs::ResetForTests(pattern);
  engine::Options options;
  options.dataDir = pattern + "/data";
  ModuleNamed("storage").OnInit(options);
  EXPECT_EQ(engine::DataDirectory::Path(), options.dataDir);

  ModuleNamed("storage").OnQuit();  // nothing changed: nothing written
  EXPECT_FALSE(fs::exists(engine::Prefs::FilePath()));
  engine::Prefs::SetInt("states.music", 1);
  ModuleNamed("storage").OnQuit();
  engine::Prefs::Load();
  EXPECT_EQ(engine::Prefs::GetInt("states.music"), 1);
  fs::remove_all(pattern);
}

}  // namespace
