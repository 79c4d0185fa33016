// The end-to-end tests' set-up: a fresh headless engine over its own data directory, a fixed 60 Hz step, a
// phone-sized screen, fast stand-in ads, and the long forms behind SLOPEMERGE_LONG=1.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/time/clock.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

// SLOPEMERGE_LONG=1: the full-length soak and kill runs.
inline bool LongRuns() {
  const char* v = std::getenv("SLOPEMERGE_LONG");
  return v && std::strcmp(v, "0") != 0 && *v;
}

// Keeps the log's warnings and errors (with the frame they came in) and drops its info lines.
class LogKeeper {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogKeeper() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
      if (level != engine::LogLevel::INFO) lines.push_back({level, std::string(m)});
    });
  }
  ~LogKeeper() { engine::Log::SetSink(previous_); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Line& l : lines)
      if (l.level == engine::LogLevel::ERROR) out.push_back(l.text);
    return out;
  }
  std::vector<Line> lines;

 private:
  engine::Log::Sink previous_;
};

class EndToEndTest : public EngineTest {
 protected:
  // 2026-03-02 12:00 local time.
  static constexpr int64_t kNoon = 1772452800;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(now);
    engine::Application::Get().SetFrameSecondsOverride(1.0f / 60.0f);
    engine::Input::SetScreen(1080, 1920, 420);
    engine::AdMediationSettings ads;
    ads.initDelay = 0;
    ads.loadLatency = 0.2;
    ads.showSeconds = 0.5;
    ads.fillRate = 0.9;
    // Most videos are watched; some are closed early or fail.
    for (int i = 0; i < 4000; ++i)
      ads.shows.push_back(i % 7 == 3 ? engine::AdShowOutcome::CLOSE_EARLY
                          : i % 11 == 5 ? engine::AdShowOutcome::FAIL
                                        : engine::AdShowOutcome::WATCH);
    engine::AdMediation::Get().Configure(ads);
  }
  void TearDown() override {
    engine::RemoteConfig::Get().JoinWorker();
    EngineTest::TearDown();
  }

  int64_t now = kNoon;
};

}  // namespace testing_support
