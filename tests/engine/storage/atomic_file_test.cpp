#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "slopemerge-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryFile) {
  const std::string path = Path("data.bin");
  const std::string binary("a\0b\nc", 5);
  ASSERT_TRUE(AtomicFile::Write(path, "old content that is longer"));
  ASSERT_TRUE(AtomicFile::Write(path, binary));
  EXPECT_EQ(AtomicFile::ReadAll(path), binary);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, ReportsFailuresWithTheirReason) {
  const auto result = AtomicFile::Write(Path("missing/data.bin"), "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("missing/data.bin"), std::string::npos) << result.error;

  fs::create_directory(Path("folder"));
  EXPECT_FALSE(AtomicFile::Write(Path("folder"), "x"));  // the rename cannot replace a directory
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  std::string error;
  EXPECT_FALSE(AtomicFile::ReadAll(Path("nothing"), &error).has_value());
  EXPECT_NE(error.find("nothing"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, RemovesTemporaryFilesOfKilledWritersAndKeepsLiveOnes) {
  // A writer killed mid-write leaves "<file>.tmp-<pid>-<n>"; the next replace clears those of gone processes.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string path = Path("save.dat");
  const std::string dead = path + ".tmp-" + std::to_string(gone) + "-3";
  const std::string live = path + ".tmp-" + std::to_string(getppid()) + "-0";  // a process still running
  const std::string other = Path("other.dat") + ".tmp-" + std::to_string(gone) + "-0";  // another file's
  for (const std::string& p : {dead, live, other}) std::ofstream(p) << "half";
  ASSERT_TRUE(AtomicFile::Write(path, "whole"));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(AtomicFile::ReadAll(path), "whole");
}

}  // namespace
