// The kill test's child: plays the real game headless over a data directory with the random player, asking for
// a save of the board record and the preferences every frame, and reports each file replacement to its parent
// (tests/e2e/kill_protocol.h) until it is killed.
//   e2e_kill_child <data dir> <seed>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/controller.h"
#include "app/saves.h"
#include "data/game_data_dao.h"
#include "engine/app/application.h"
#include "engine/app/module.h"
#include "engine/app/options.h"
#include "engine/input/input.h"
#include "engine/services/ad_mediation.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/prefs.h"
#include "engine/time/clock.h"
#include "tests/e2e/kill_protocol.h"
#include "tests/e2e/random_player.h"
#include "tests/support/journey.h"

namespace {

void Report(const std::string& line) {
  const std::string out = line + "\n";
  // One write per line: the parent never reads half a line from a child killed between two writes.
  [[maybe_unused]] ssize_t n = ::write(kill_test::kReportFd, out.data(), out.size());
}

bool Watched(const char* path, std::string& name) {
  const std::string p = path;
  for (const char* file : {"default.dat", "prefs.json"})
    if (p.size() >= std::strlen(file) && p.compare(p.size() - std::strlen(file), std::string::npos, file) == 0 &&
        (p.size() == std::strlen(file) || p[p.size() - std::strlen(file) - 1] == '/')) {
      name = file;
      return true;
    }
  return false;
}

bool boardWritten = false, prefsWritten = false;  // by this process

// Asks for both saves at every frame start: the game writes them as often as its saver allows.
struct SaveOften : engine::EngineModule {
  const char* Name() const override { return "kill child saves"; }
  void OnFrameStart() override {
    Quarno::Application::Saves::BoardSoon();
    Quarno::Application::Saves::PrefsSoon();
  }
};
SaveOften saveOften;
const bool registered = (engine::Modules::Register(&saveOften), true);

}  // namespace

// Every file replacement of the process passes here (the game's atomic writes end in a rename): the finished
// temporary file's hash is reported before the rename, and its end after.
extern "C" int rename(const char* from, const char* to) {
  std::string name;
  const bool watched = Watched(to, name);
  if (watched) {
    const auto bytes = engine::AtomicFile::ReadAll(from);
    char line[128];
    std::snprintf(line, sizeof line, "W %s %016" PRIx64, name.c_str(), kill_test::Hash(bytes ? *bytes : ""));
    Report(line);
  }
  const int result = static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
  if (watched && result == 0) {
    Report("D " + name);
    (name == "prefs.json" ? prefsWritten : boardWritten) = true;
  }
  return result;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_kill_child <data dir> <seed>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const bool saveFound = std::filesystem::exists(dir + "/userData/default.dat");
  const bool prefsFound = std::filesystem::exists(dir + "/prefs.json");

  engine::Options options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = dir;
  options.seed = seed;
  options.scene = "Application";
  engine::Application& app = engine::Application::Get();
  app.SetFrameSecondsOverride(1.0f / 60.0f);
  engine::Input::SetScreen(1080, 1920, 420);
  if (std::string error = app.Init(options); !error.empty()) {
    std::fprintf(stderr, "e2e_kill_child: %s\n", error.c_str());
    return 1;
  }
  engine::AdMediationSettings ads;
  ads.initDelay = 0;
  ads.loadLatency = 0.2;
  ads.showSeconds = 0.5;
  engine::AdMediation::Get().Configure(ads);

  // Both files have been read by now: the record by the application controller, the preferences on first use.
  engine::Prefs::GetInt("kill.test.start");
  Quarno::Application::Controller* controller = Quarno::Application::Controller::Instance();
  const std::string boardReport = controller && controller->dao ? controller->dao->LoadReport() : "no record";
  Report("S " + std::to_string(saveFound) + " " + std::to_string(prefsFound) + "\t" + boardReport + "\t" +
         engine::Prefs::LastLoadError());

  testing_support::RandomPlayer player(seed);
  player.away = [](int64_t seconds) { engine::Clock::Shift(seconds); };
  bool ready = false;
  for (;;) {
    player.Act();
    // Both files written once by this process: the parent may kill from now on.
    if (!ready && boardWritten && prefsWritten) {
      ready = true;
      Report("R");
    }
  }
}
