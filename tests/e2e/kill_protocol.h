// What the kill test's child program tells its parent through a pipe (file descriptor 3), one line each:
//   "S <save file found 0/1> <preferences found 0/1>\t<board load report>\t<preferences load error>"  at start
//   "R"                  once the game has written its save file and preferences (the kills start then)
//   "W <file> <hash>"    a finished temporary file is about to replace <file> (default.dat or prefs.json)
//   "D <file>"           the replacement is done
// So after a kill each file must hold the hash of its last "D", or of a "W" that no "D" followed.
#pragma once

#include <cstdint>
#include <string_view>

namespace kill_test {

// FNV-1a, 64 bits, as hex digits.
inline uint64_t Hash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

constexpr int kReportFd = 3;

}  // namespace kill_test
