// The kill test: the game (e2e_kill_child: the real game playing itself and saving every frame it may) is
// killed with SIGKILL at random instants over one data directory, 1,000 times with SLOPEMERGE_LONG=1 and 25
// times otherwise. After each kill the save file and the preferences hold what the child last finished
// writing, or the write it was finishing; and the next start finds both and loads them without a complaint.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_data_model.h"
#include "engine/storage/atomic_file.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/kill_protocol.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A running child with the read end of its report pipe.
class Child {
 public:
  Child(const std::string& dir, uint32_t seed, const std::string& errors) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], kill_test::kReportFd);  // dup2 clears close-on-exec on the copy
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, 1);
      if (err >= 0) ::dup2(err, 2);
      const std::string s = std::to_string(seed);
      ::execl(SLOPEMERGE_KILL_CHILD, SLOPEMERGE_KILL_CHILD, dir.c_str(), s.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    Kill();
    if (fd_ >= 0) ::close(fd_);
  }
  bool started() const { return pid_ > 0 && fd_ >= 0; }

  // The next whole line, waiting until `deadline`; false at the deadline or at the end of the pipe.
  bool ReadLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return true;
      }
      if (ended_) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        ended_ = true;
        continue;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // SIGKILL, then the status; true when the child was still running (not ended on its own).
  bool Kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

// What the last child told of one file: the hash of its last finished replacement, and of one begun since.
struct Written {
  std::string done, begun;
};

std::string HashOf(const std::string& path) {
  const auto bytes = engine::AtomicFile::ReadAll(path);
  if (!bytes) return "missing";
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, kill_test::Hash(*bytes));
  return hex;
}

class KillTest : public EndToEndTest {};

TEST_F(KillTest, EveryStartAfterAKillLoadsTheLastSaveOrTheOneBeingWritten) {
  const int kills = LongRuns() ? 1000 : 25;
  const std::string dir = dataDir.path + "/game";
  const std::string errors = dataDir.path + "/child-stderr.txt";
  std::filesystem::create_directories(dir);
  const std::string savePath = dir + "/userData/default.dat";
  const std::map<std::string, std::string> paths = {{"default.dat", savePath}, {"prefs.json", dir + "/prefs.json"}};
  std::mt19937 rng(20261230);
  std::map<std::string, Written> files;
  int cleanStarts = 0, killed = 0;
  std::vector<std::string> faults;
  // A replacement begun ("W file hash") or finished ("D file").
  auto take = [&files](const std::string& line) {
    std::istringstream in(line);
    std::string what, file, hash;
    in >> what >> file >> hash;
    if (what == "W") files[file].begun = hash;
    if (what == "D") files[file] = {files[file].begun, ""};
  };

  // Start k reads what kill k - 1 left; the last start only reads.
  for (int k = 0; k <= kills && faults.size() < 5; ++k) {
    Child child(dir, 1000 + k, errors);
    ASSERT_TRUE(child.started());
    std::string line;
    // The start may write before it reports how it loaded.
    bool said = false;
    while (!said && child.ReadLine(line, Clock::now() + std::chrono::seconds(60))) {
      said = line.rfind("S ", 0) == 0;
      take(line);
    }
    ASSERT_TRUE(said) << "start " << k << " did not report how it loaded";
    if (k > 0) {
      // "S 1 1\t\t": both files found, neither reported damaged.
      if (line == "S 1 1\t\t") {
        ++cleanStarts;
      } else {
        faults.push_back("start " + std::to_string(k) + ": " + line);
      }
    }
    if (k == kills) break;

    // The kill comes at a random instant once the child has written both files itself.
    bool ready = false;
    while (!ready && child.ReadLine(line, Clock::now() + std::chrono::seconds(60))) {
      ready = line == "R";
      take(line);
    }
    ASSERT_TRUE(ready) << "start " << k << " never finished writing its files";
    const auto at = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 600000)(rng));
    while (child.ReadLine(line, at)) take(line);
    EXPECT_TRUE(child.Kill()) << "the child ended before its kill (start " << k << ")";
    // Lines written before the kill are still in the pipe.
    while (child.ReadLine(line, Clock::now() + std::chrono::seconds(5))) take(line);
    ++killed;

    for (const auto& [name, path] : paths) {
      Written& w = files[name];
      const std::string now = HashOf(path);
      if (now != w.done && (w.begun.empty() || now != w.begun))
        faults.push_back("kill " + std::to_string(k) + ": " + name + " holds " + now + ", last written " + w.done +
                         (w.begun.empty() ? "" : ", being written " + w.begun));
      // What the next start finds is what it will take as written.
      w = {now, ""};
    }
    if (const auto bytes = engine::AtomicFile::ReadAll(savePath)) {
      Quarno::GameDataModel record;
      if (!Quarno::GameDataModel::Decode(std::vector<uint8_t>(bytes->begin(), bytes->end()), record).ok)
        faults.push_back("kill " + std::to_string(k) + ": the save file does not decode");
    }
  }
  std::printf("kill test: %d kills, %d of %d starts after a kill loaded cleanly\n", killed, cleanStarts, killed);
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(cleanStarts, kills);

  // Nothing was put aside as damaged.
  int damaged = 0, temporary = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    damaged += name.find(".damaged-") != std::string::npos;
    temporary += name.find(".tmp-") != std::string::npos;
  }
  EXPECT_EQ(damaged, 0);
  // Each start clears what the kills before it left: only the last kill's can remain, one per file.
  EXPECT_LE(temporary, 2) << "temporary files of killed writers pile up in the data directory";
}

}  // namespace
}  // namespace testing_support
