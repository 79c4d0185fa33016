// The phone-service stand-ins in the main loop: reads <data dir>/services.json at start, delivers service
// events at every frame start, draws a shown ad's placeholder, hands analytics lines to their writers at the end
// of every frame and finishes them when the app closes.
#include "engine/app/application.h"
#include "engine/app/module.h"
#include "engine/app/time.h"
#include "engine/core/log.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_placeholder.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_record.h"
#include "engine/services/services_config.h"
#include "engine/services/store_review.h"
#include "engine/services/url_opener.h"
#include "engine/storage/data_directory.h"

namespace engine {
namespace {

// Runs before the UI reads input, so a shown ad keeps the game from seeing keys and pointers.
class AdInputModule final : public EngineModule {
 public:
  AdInputModule() { Modules::Register(this); }
  const char* Name() const override { return "ad input"; }
  int Order() const override { return 10; }
  void OnFrameStart() override { AdMediation::Get().CaptureInput(); }
};

class ServicesModule final : public EngineModule {
 public:
  ServicesModule() { Modules::Register(this); }
  const char* Name() const override { return "services"; }
  // After storage (the data directory) and time, and after the UI, whose overlay the placeholders cover.
  int Order() const override { return 1000; }

  void OnInit(const Options& options) override {
    const bool desktop = !Application::Get().headless();
    for (const auto& problem : ServicesConfig::Load(DataDirectory::File("services.json"), desktop))
      Log::Error("services: " + problem);
    UrlOpener::SetExecute(desktop);
    std::string error;
    if (!DataDirectory::Ensure(&error)) {
      Log::Error("services: " + error + "; analytics and remote config stay in memory");
      return;
    }
    RemoteConfig::Get().SetStoreFile(DataDirectory::File("remote-config.json"));
    if (ServicesConfig::analyticsFiles()) {
      AnalyticsSink::First().SetFile(DataDirectory::File("analytics-first.jsonl"));
      AnalyticsSink::Second().SetFile(DataDirectory::File("analytics-second.jsonl"));
    }
  }

  void OnFrameStart() override {
    ServiceQueue::BeginFrame(Time::unscaledDeltaTime());
    AdMediation::Get().Step();
  }

  void OnRender() override { AdPlaceholder::Submit(); }

  void OnEndOfFrame() override {
    AnalyticsSink::First().FlushAsync();
    AnalyticsSink::Second().FlushAsync();
  }

  void OnQuit() override {
    RemoteConfig::Get().JoinWorker();
    AnalyticsSink::First().Flush();
    AnalyticsSink::Second().Flush();
  }

  void OnReset() override {
    RemoteConfig::Get().Reset();
    AnalyticsSink::First().Reset();
    AnalyticsSink::Second().Reset();
    ServiceQueue::Reset();
    AdMediation::Get().Reset();
    StoreReview::Get().Reset();
    UrlOpener::Reset();
    ServicesConfig::Reset();
    ServiceRecord::Clear();
  }
};

AdInputModule adInputModule;
ServicesModule servicesModule;

}  // namespace
}  // namespace engine
