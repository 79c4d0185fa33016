#include "engine/services/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "engine/core/log.h"
#include "engine/services/service_record.h"

namespace engine {
namespace {
constexpr const char* kService = "url";

struct State {
  std::map<std::string, std::string> addresses;
  std::vector<std::string> opened;
  bool execute = false;
  UrlOpener::Launcher launcher;
};
State& S() {
  static State* state = new State();
  return *state;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  size_t start;
  if (StartsWithNoCase(url, "https://")) {
    start = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    start = 7;
  } else {
    return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return false;
  // A host: at least one character before the path, query or fragment, and no credentials.
  const size_t end = url.find_first_of("/?#", start);
  const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  return authority[0] != ':';
}

bool UrlOpener::SetAddress(const std::string& name, const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("url: the address of \"" + name + "\" is not an http(s) address; it will not be opened");
    S().addresses.erase(name);
    return false;
  }
  S().addresses[name] = url;
  return true;
}

std::string UrlOpener::Address(const std::string& name) {
  auto it = S().addresses.find(name);
  return it == S().addresses.end() ? "" : it->second;
}

void UrlOpener::SetExecute(bool execute) { S().execute = execute; }
bool UrlOpener::execute() { return S().execute; }

std::vector<std::string> UrlOpener::OpenerArguments(const std::string& url) { return {"xdg-open", url}; }

bool UrlOpener::Open(const std::string& name) {
  const std::string url = Address(name);
  ServiceRecord::Add(kService, "Open", name + " " + (url.empty() ? "(not configured)" : url));
  if (url.empty() || !IsWebAddress(url)) {
    Log::Warning("url: no web address is configured for \"" + name + "\"");
    return false;
  }
  State& s = S();
  s.opened.push_back(url);
  if (!s.execute && !s.launcher) return true;
  const auto argv = OpenerArguments(url);
  const bool ok = s.launcher ? s.launcher(argv) : Spawn(argv);
  if (!ok) Log::Warning("url: the desktop opener could not be started");
  return ok;
}

const std::vector<std::string>& UrlOpener::opened() { return S().opened; }

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the child needs is built before fork: after it only async-signal-safe calls are made.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child forks the opener and leaves at once, so the opener is not ours to reap.
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 127 : 0);
    ::setsid();
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      if (devnull > 2) ::close(devnull);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void UrlOpener::SetLauncher(Launcher launcher) { S().launcher = std::move(launcher); }

void UrlOpener::Reset() {
  State& s = S();
  s.addresses.clear();
  s.opened.clear();
  s.execute = false;
  s.launcher = nullptr;
}

}  // namespace engine

