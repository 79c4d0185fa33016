// A test fixture that gives each test a blank, headless engine: no objects, frame 0, test assets first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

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

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoots({SLOPEMERGE_TEST_DATA_DIR, SLOPEMERGE_ASSETS_DIR, SLOPEMERGE_GENERATED_ASSETS_DIR});
    engine::Application::Get().ResetForTests();
  }
  void TearDown() override { engine::Application::Get().ResetForTests(); }
  void Step(int frames = 1) { engine::Application::Get().Step(frames); }
};

}  // namespace testing_support
