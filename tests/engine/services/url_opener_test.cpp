#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/services/service_record.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public testing_support::EngineTest {};

TEST_F(UrlOpenerTest, OnlyPlainWebAddressesAreAccepted) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/slopemerge", true},
      {"HTTP://example.com", true},
      {"https://example.com:8080/a?b=1&c=$(touch${IFS}x);#f", true},  // shell characters mean nothing without a shell
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:pw@example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"example.com", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(UrlOpener::IsWebAddress(url), ok) << url;
}

TEST_F(UrlOpenerTest, OpensOnlyConfiguredAddressesAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  const std::string url = "https://example.com/page?a=1&b=2;echo hi";
  EXPECT_FALSE(UrlOpener::SetAddress("socialPage", "https://exa mple.com"));
  EXPECT_FALSE(UrlOpener::Open("socialPage")) << "a refused address leaves nothing to open";
  EXPECT_FALSE(UrlOpener::SetAddress("socialPage", "https://example.com/a b"));
  ASSERT_TRUE(UrlOpener::SetAddress("socialPage", "https://example.com/page?a=1&b=2;echo%20hi"));
  EXPECT_TRUE(UrlOpener::Open("socialPage"));
  EXPECT_FALSE(UrlOpener::Open("elsewhere"));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/page?a=1&b=2;echo%20hi"}));
  EXPECT_EQ(engine::ServiceRecord::Count("url", "Open"), 3);
}

TEST_F(UrlOpenerTest, HeadlessRunsRecordAndStartNothing) {
  UrlOpener::SetExecute(false);
  ASSERT_TRUE(UrlOpener::SetAddress("socialPage", "https://example.com"));
  EXPECT_TRUE(UrlOpener::Open("socialPage"));
  EXPECT_EQ(UrlOpener::opened(), (std::vector<std::string>{"https://example.com"}));
}

// The real fork/exec path: a stand-in opener writes how many arguments it got and each one.
TEST_F(UrlOpenerTest, SpawnPassesTheAddressAsOneArgumentWithoutAShell) {
  testing_support::TempDir dir;
  const std::string out = dir.File("args.txt");
  const std::string marker = dir.File("marker");
  const std::string script = dir.File("opener.sh");
  testing_support::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " + out + ".tmp && mv " + out +
                                         ".tmp " + out + "\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string url = "https://example.com/?q=$(touch${IFS}" + marker + ")&r=`touch${IFS}" + marker + "`";
  ASSERT_TRUE(UrlOpener::IsWebAddress(url));
  ASSERT_TRUE(UrlOpener::Spawn({script, url}));
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testing_support::ReadFile(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
