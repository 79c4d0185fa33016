// A test fixture that gives each test a blank, headless engine: no objects, frame 0, test assets first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/system_language.h"

namespace testing_support {

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  bool Contains(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

// A fresh, empty data directory under the system temp folder, removed at the end.
class TempDataDir {
 public:
  TempDataDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "slopemerge-test-XXXXXX").string();
    path = mkdtemp(templ.data()) ? templ : std::string();
  }
  ~TempDataDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Each test gets a blank headless engine: no objects, frame 0, test assets first, its own data directory and
// preferences, the real clock, seed 12345 and English.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({SLOPEMERGE_TEST_FIXTURES_DIR, SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
    engine::DataDirectory::Set(dataDir.path);
    engine::Prefs::ResetForTests(dataDir.path);
    engine::Clock::Reset();
    engine::Random::Seed(12345);
    engine::SystemLanguage::Set("en");
    engine::Application::Get().ResetForTests();
  }
  void TearDown() override {
    engine::Application::Get().ResetForTests();
    engine::Clock::Reset();
  }
  void Step(int frames = 1) { engine::Application::Get().Step(frames); }
  TempDataDir dataDir;
};

}  // namespace testing_support
