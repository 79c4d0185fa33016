// Applies the --clock, --seed, --print-seed and --lang options at start-up, before any other module.
#include <cinttypes>
#include <cstdio>

#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/system_language.h"

namespace engine {

namespace {

class TimeModule final : public EngineModule {
 public:
  TimeModule() { Modules::Register(this); }
  const char* Name() const override { return "time"; }
  int Order() const override { return -1000; }

  void OnInit(const Options& options) override {
    if (std::string error; !options.clock.empty() && !Clock::ParseOption(options.clock, &error))
      Log::Error(error + "; using the real clock");
    if (options.seed) Random::Seed(*options.seed);
    if (options.printSeed) std::printf("seed %" PRIu64 "\n", Random::GetSeed());
    if (!options.lang.empty()) SystemLanguage::Set(options.lang);
  }
};

TimeModule timeModule;

}  // namespace

}  // namespace engine
