// The game's command line as a new user meets it: malformed options, a missing scene, no display.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

std::optional<std::string> Parse(std::vector<std::string> args, engine::Options& out) {
  args.insert(args.begin(), "slopemerge");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return engine::Options::Parse(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(CommandLine, EveryMalformedOptionGetsOneLineNamingItAndWhatItTakes) {
  const std::vector<std::vector<std::string>> cases = {
      {"--clock", "garbage"}, {"--clock", "2026-13-40"}, {"--clock"},         {"--frames", "ten"},
      {"--frames", "-1"},     {"--seed", "x1"},          {"--seed", ""},      {"--lang", "123"},
      {"--lang", "english!"}, {"--lang"},                {"--window", "big"}, {"--window", "10x10"},
      {"--at-frame", "0"},    {"--scene"},               {"--scene", ""},     {"--data-dir"},
      {"--assets", ""},       {"--screenshot"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    engine::Options o;
    const auto error = Parse(args, o);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rfind(args[0] + " takes ", 0), 0u) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
    if (args.size() > 1) {
      EXPECT_NE(error->find("\"" + args[1] + "\""), std::string::npos) << *error;
    }
  }
  engine::Options o;
  const auto unknown = Parse({"--colour", "red"}, o);
  ASSERT_TRUE(unknown.has_value());
  EXPECT_NE(unknown->find("--colour"), std::string::npos);
}

TEST(CommandLine, WellFormedValuesAreTaken) {
  engine::Options o;
  ASSERT_EQ(Parse({"--clock", "2026-12-30T10:00:00", "--lang", "pt_BR", "--frames", "0", "--seed", "7", "--window",
                   "320x480", "--scene", "Menu"},
                  o),
            std::nullopt);
  EXPECT_EQ(o.clock, "2026-12-30T10:00:00");
  EXPECT_EQ(o.lang, "pt_BR");
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.windowWidth, 320);
  EXPECT_EQ(o.scene, "Menu");
  for (const char* lang : {"de", "zh-TW", "zh_Hans", "de_DE.UTF-8", "xx"}) {
    engine::Options l;
    EXPECT_EQ(Parse({"--lang", lang}, l), std::nullopt) << lang;
  }
  for (const char* clock : {"+3600", "-86400", "1798624800", "2026-12-30"}) {
    engine::Options c;
    EXPECT_EQ(Parse({"--clock", clock}, c), std::nullopt) << clock;
  }
}

class CommandLineScene : public testing_support::EngineTest {};

TEST_F(CommandLineScene, AMissingSceneIsReportedOnceWithWhereItWasLookedFor) {
  engine::Resources::SetRoots({std::string(SLOPEMERGE_TEST_FIXTURES_DIR), SLOPEMERGE_ASSETS_DIR});
  {
    testing_support::LogCapture log;
    const std::string error = engine::SceneManager::TryLoadSceneNow("Nope");
    EXPECT_NE(error.find("\"Nope\""), std::string::npos) << error;
    EXPECT_NE(error.find("scenes/Nope.json"), std::string::npos) << error;
    EXPECT_NE(error.find(SLOPEMERGE_TEST_FIXTURES_DIR), std::string::npos) << error;
    EXPECT_NE(error.find(SLOPEMERGE_ASSETS_DIR), std::string::npos) << error;
    EXPECT_TRUE(log.lines.empty()) << "the caller reports it: " << ::testing::PrintToString(log.lines);
  }
  testing_support::LogCapture log;
  engine::SceneManager::LoadSceneNow("Nope");
  EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
}

constexpr const char* kNoDisplayChild = "SLOPEMERGE_NO_DISPLAY_CHILD";

// Runs only as the child of the test below, with every display variable unset.
TEST(CommandLineChild, DISABLED_NoDisplayStopsTheGame) {
  ASSERT_NE(std::getenv(kNoDisplayChild), nullptr) << "run by CommandLine.WithoutADisplayTheGameSaysSoAndStops";
  engine::Options options;
  options.quiet = true;
  const std::string error = engine::Application::Get().Init(options);
  std::printf("init: %s\n", error.c_str());
  EXPECT_EQ(error.rfind(engine::kNoDisplay, 0), 0u) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_NE(error.find("xvfb-run -a"), std::string::npos) << error;
}

TEST(CommandLine, WithoutADisplayTheGameSaysSoAndStops) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto log = std::filesystem::temp_directory_path() / ("slopemerge-nodisplay-" + std::to_string(getpid()));
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SLOPEMERGE_HEADLESS " +
                              std::string(kNoDisplayChild) + "=1 '" + self +
                              "' --gtest_filter=CommandLineChild.DISABLED_NoDisplayStopsTheGame "
                              "--gtest_also_run_disabled_tests > '" + log.string() + "' 2>&1";
  const int rc = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  EXPECT_EQ(rc, 0) << text.str();
}

}  // namespace
