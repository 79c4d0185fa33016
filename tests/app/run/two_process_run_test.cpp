// Two processes started alike play the same run frame for frame: the test program runs itself twice as a
// child that plays a seeded level with the steering bot for 1,000 frames and writes one line per frame (the
// ball's position to the last bit, the score, the state and a running hash); the parent compares the two.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/time/random.h"
#include "tests/app/run/run_fixture.h"
#include "tests/support/steering_bot.h"

namespace run_tests {
namespace {

constexpr const char* kTraceVar = "SLOPEMERGE_RUN_TRACE";
constexpr int kFrames = 1000;

uint64_t Fnv(uint64_t h, const std::string& s) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// The child: run only by the parent below, which names the trace file.
TEST_F(RunTest, DISABLED_PlaysASeededRunAndWritesItsTrace) {
  const char* out = std::getenv(kTraceVar);
  if (!out) GTEST_SKIP() << "run by TwoProcessRun.TwoProcessesStartedAlikePlayTheSameRunFrameForFrame";
  engine::Random::Seed(20261230);
  SetStoredLevel(10);
  LoadRun("Application");
  App().ChangeState(AppState::GAME);
  testing_support::SteeringBot bot(Scene());
  std::FILE* file = std::fopen(out, "w");
  ASSERT_NE(file, nullptr) << out;
  uint64_t hash = 1469598103934665603ull;
  for (int f = 0; f < kFrames; ++f) {
    if (App().state == AppState::GAME) bot.Tick();
    Step(1);
    const engine::Vector3 p = Ball()->IsLive() ? Ball()->transform()->position() : engine::Vector3(0);
    char line[200];
    std::snprintf(line, sizeof line, "%d %a %a %a %d %s", f, p.x, p.y, p.z, Progress().values.score.current,
                  AppStateName(App().state));
    hash = Fnv(hash, line);
    std::fprintf(file, "%s %016llx\n", line, static_cast<unsigned long long>(hash));
  }
  std::fclose(file);
}

TEST(TwoProcessRun, TwoProcessesStartedAlikePlayTheSameRunFrameForFrame) {
  const auto dir = std::filesystem::temp_directory_path() / ("slopemerge-twin-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::vector<std::string>> traces;
  for (int k = 0; k < 2; ++k) {
    const auto trace = dir / ("trace" + std::to_string(k) + ".txt");
    const auto log = dir / ("child" + std::to_string(k) + ".log");
    const std::string command = std::string("SLOPEMERGE_HEADLESS=1 ") + kTraceVar + "='" + trace.string() + "' '" +
                                self + "' --gtest_filter=RunTest.DISABLED_PlaysASeededRunAndWritesItsTrace" +
                                " --gtest_also_run_disabled_tests > '" + log.string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    const std::vector<std::string> logLines = ReadLines(log);
    std::string logText;
    for (const auto& l : logLines) logText += l + "\n";
    ASSERT_EQ(rc, 0) << "child " << k << " failed:\n" << logText;
    traces.push_back(ReadLines(trace));
  }
  std::filesystem::remove_all(dir);
  ASSERT_EQ(traces[0].size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(traces[1].size(), traces[0].size());
  for (size_t i = 0; i < traces[0].size(); ++i) ASSERT_EQ(traces[0][i], traces[1][i]) << "frame " << i;
  // The run went somewhere: the bot steered it well down the track.
  float z = 0;
  ASSERT_EQ(std::sscanf(traces[0].back().c_str(), "%*d %*a %*a %a", &z), 1);
  EXPECT_GT(z, 300.0f);
}

}  // namespace run_tests
