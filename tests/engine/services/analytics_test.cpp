#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/engine/services/services_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnalyticsRecordKind;
using engine::AnalyticsSink;

class AnalyticsTest : public testing_support::EngineTest {};

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::istringstream in(testing_support::ReadFile(path));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST_F(AnalyticsTest, BothSinksRecordEventsPropertiesAndSettingsInMemoryAndAsJsonLines) {
  testing_support::TempDir dir;
  for (AnalyticsSink* sink : {&AnalyticsSink::First(), &AnalyticsSink::Second()}) {
    SCOPED_TRACE(sink->name());
    const std::string file = dir.File(sink->name() + ".jsonl");
    sink->SetFile(file);
    sink->LogEvent("video", {{"revive", std::string("1")}});
    sink->LogEvent("level_start", {{"level", int64_t{3}}, {"value", int64_t{2}}});
    sink->SetUserProperty("sign_up_method", "Google");
    sink->SetSetting(engine::AnalyticsSettings::kSessionTimeoutSeconds, int64_t{1800});
    sink->SetSetting(engine::AnalyticsSettings::kApiKey, std::string("SECRETKEY0123456789A"));

    const auto video = sink->Events("video");
    ASSERT_EQ(video.size(), 1u);
    ASSERT_EQ(video[0].parameters.size(), 1u);
    EXPECT_EQ(video[0].Parameter("revive"), "1");
    EXPECT_EQ(sink->Events("level_start")[0].Parameter("level"), "3");
    const auto records = sink->Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2].kind, AnalyticsRecordKind::USER_PROPERTY);
    EXPECT_EQ(records[4].Parameter("value"), "SECRETKEY0123456789A") << "tests read the key in memory";

    sink->Flush();
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["sink"], sink->name());
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "video");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"revive", "1"}}));
    EXPECT_EQ(lines[1]["params"]["level"], 3);
    EXPECT_EQ(lines[2]["kind"], "userProperty");
    EXPECT_EQ(lines[2]["value"], "Google");
    EXPECT_EQ(lines[3]["value"], 1800);
    EXPECT_EQ(testing_support::ReadFile(file).find("SECRETKEY"), std::string::npos) << "no key in the clear on disk";
  }
  EXPECT_EQ(AnalyticsSink::First().recordCount(), 5u) << "the sinks are separate";
}

TEST_F(AnalyticsTest, RecordsFromManyThreadsAllArriveInMemoryAndInTheFile) {
  testing_support::TempDir dir;
  AnalyticsSink& sink = AnalyticsSink::First();
  sink.SetFile(dir.File("first.jsonl"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&sink, t] {
      for (int i = 0; i < 500; ++i) {
        sink.LogEvent("tick", {{"thread", int64_t{t}}});
        if (i % 100 == 0) sink.FlushAsync();
      }
    });
  for (auto& th : threads) th.join();
  sink.Flush();
  EXPECT_EQ(sink.Events("tick").size(), 2000u);
  EXPECT_EQ(Lines(dir.File("first.jsonl")).size(), 2000u);
}

TEST_F(AnalyticsTest, AnUnwritableFileKeepsRecordingInMemory) {
  testing_support::LogCapture capture;
  AnalyticsSink& sink = AnalyticsSink::Second();
  sink.SetFile("/nonexistent-dir/analytics.jsonl");
  sink.LogEvent("screenMenu", {{"1", std::string("1")}});
  sink.Flush();
  EXPECT_EQ(sink.Events("screenMenu").size(), 1u);
  EXPECT_TRUE(capture.Contains("cannot write /nonexistent-dir/analytics.jsonl"));
}

}  // namespace
