// Runs one disabled test of this test program again in a child process under a virtual display, so it can open a
// real window; the child writes its screenshot to the path it finds in an environment variable.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline bool HasXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct GpuChild {
  std::filesystem::path dir;  // the child's scratch folder; the caller removes it
  std::filesystem::path png;  // where the child writes its screenshot
  int rc = -1;                // the child's exit status
  std::string log;            // everything the child printed
};

// `name` names the scratch folder, `outVar` the variable holding the screenshot's path, `test` the child's full
// gtest name and `screen` the virtual screen ("1024x768x24").
inline GpuChild RunGpuChild(const std::string& name, const std::string& outVar, const std::string& test,
                            const std::string& screen) {
  GpuChild child;
  child.dir = std::filesystem::temp_directory_path() / ("slopemerge-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(child.dir);
  child.png = child.dir / "screenshot.png";
  const auto log = child.dir / "child.log";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env -u SLOPEMERGE_HEADLESS " + outVar + "='" + child.png.string() +
                              "' ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "' '" + self +
                              "' --gtest_filter=" + test + " --gtest_also_run_disabled_tests > '" + log.string() +
                              "' 2>&1";
  child.rc = std::system(command.c_str());
  std::ifstream logFile(log);
  std::stringstream text;
  text << logFile.rdbuf();
  child.log = text.str();
  return child;
}

}  // namespace testing_support
