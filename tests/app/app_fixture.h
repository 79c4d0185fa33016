// Shared set-up of the application tests: a blank headless engine whose clock stands at a fixed local time.
#pragma once

#include "app/controller.h"
#include "tests/support/engine_fixture.h"

namespace app_tests {

// 2026-03-02 12:00 local time.
constexpr int64_t kNoon = 1772452800;

class AppTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Clock::SetFixedLocal(kNoon);
  }
  Quarno::Application::Controller& App() { return Quarno::Application::Controller::Get(); }
};

}  // namespace app_tests
