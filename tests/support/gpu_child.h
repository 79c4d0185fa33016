// Runs one disabled test of this test program again in a child process under a virtual display, so it can open a
// real window; the child writes its screenshot to the path it finds in an environment variable.
//
//   TEST(XChild, DISABLED_Draws) {             // the child
//     engine::Options options;  options.scene = ...;  options.atFrame = 3;
//     ASSERT_EQ(testing_support::OpenGpuWindow(kChildOut, {roots...}, options), "");
//     ... build or check the scene ...;  EXPECT_EQ(engine::Application::Get().Run(), 0);
//   }
//   TEST(X, Checks) {                          // the parent
//     if (!testing_support::HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
//     const auto child = testing_support::RunGpuChild("x", kChildOut, "XChild.DISABLED_Draws", "1024x768x24");
//     ASSERT_EQ(child.Failure(kWidth, kHeight), "");
//     ... child.shot->GetPixel(x, y) ...
//   }
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"

namespace testing_support {

inline bool HasXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// The child's side: opens the real window with `options` (their screenshot path read from `outVar`, quiet) over
// the resource `roots`. "" when a desktop window is open, else why not.
inline std::string OpenGpuWindow(const char* outVar, const std::vector<std::filesystem::path>& roots,
                                 engine::Options options) {
  const char* out = std::getenv(outVar);
  if (!out) return std::string("no ") + outVar + ": this test is run by its parent test";
  engine::Resources::SetRoots(roots);
  options.screenshot = out;
  options.quiet = true;
  engine::Application& app = engine::Application::Get();
  if (std::string error = app.Init(options); !error.empty()) return error;
  if (app.headless()) return std::string("no desktop backend: ") + app.backend()->Name();
  return "";
}

// The parent's side: what the child left. Owns the child's scratch folder, removed with it.
struct GpuChild {
  std::filesystem::path dir;             // the child's scratch folder
  std::filesystem::path png;             // where the child wrote its screenshot
  int rc = -1;                           // the child's exit status
  std::string log;                       // everything the child printed
  std::shared_ptr<engine::Texture> shot; // the screenshot, null when there is none
  std::string shotError;                 // why it could not be read

  GpuChild() = default;
  GpuChild(GpuChild&& o) noexcept
      : dir(std::exchange(o.dir, {})), png(std::move(o.png)), rc(o.rc), log(std::move(o.log)),
        shot(std::move(o.shot)), shotError(std::move(o.shotError)) {}
  GpuChild(const GpuChild&) = delete;
  GpuChild& operator=(const GpuChild&) = delete;
  ~GpuChild() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }

  // "" when the child passed and left a screenshot (of width x height pixels unless both are 0); else what
  // went wrong, with the child's log.
  std::string Failure(int width = 0, int height = 0) const {
    std::string what;
    if (rc != 0)
      what = "the child failed (status " + std::to_string(rc) + ")";
    else if (!shot)
      what = "no screenshot: " + shotError;
    else if ((width || height) && (shot->width() != width || shot->height() != height))
      what = "a " + std::to_string(shot->width()) + "x" + std::to_string(shot->height()) + " screenshot, not " +
             std::to_string(width) + "x" + std::to_string(height);
    return what.empty() ? what : what + "\n" + log;
  }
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
  if (child.rc == 0) child.shot = engine::Texture::LoadPng(child.png.string(), &child.shotError);
  return child;
}

}  // namespace testing_support
