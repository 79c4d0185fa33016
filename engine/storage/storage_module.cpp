// Points the data directory at --data-dir at start-up and saves changed preferences when the app closes.
#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/prefs.h"

namespace engine {

namespace {

class StorageModule final : public EngineModule {
 public:
  StorageModule() { Modules::Register(this); }
  const char* Name() const override { return "storage"; }
  int Order() const override { return -1000; }

  void OnInit(const Options& options) override {
    if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
  }
  void OnQuit() override {
    if (Prefs::HasUnsavedChanges()) Prefs::Save();
  }
};

StorageModule storageModule;

}  // namespace

}  // namespace engine
