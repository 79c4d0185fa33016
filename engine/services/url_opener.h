// Opens the game's web addresses with the desktop's opener. Only addresses from the game's configuration are
// opened (the game names one; the address comes from its settings), only http and https, and the address goes
// to the opener program as one argument through fork/exec, never through a shell. Headless runs record the
// request and open nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The desktop URL opener (one per process). Main thread only.
class UrlOpener {
 public:
  // Runs a program given as argv (argv[0] is looked up on PATH). Replaceable for tests.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  /* CONFIGURATION */
  // The address the game calls `name` ("socialPage"); the game sets its built-in address, services.json may
  // replace it. An address that is not a plain http(s) address is refused here, with a log line.
  static bool SetAddress(const std::string& name, const std::string& url);
  // The configured address of `name`, or "".
  static std::string Address(const std::string& name);
  // Whether Open really starts the opener (off in headless runs).
  static void SetExecute(bool execute);
  static bool execute();

  /* OPENING */
  // Opens the configured address of `name`; false when none is configured or the opener could not start.
  static bool Open(const std::string& name);
  // The addresses Open passed on (executed or not), in order.
  static const std::vector<std::string>& opened();

  /* CHECKS */
  // True for "http://host..." or "https://host..." with a host and no spaces, control or non-ASCII characters.
  static bool IsWebAddress(const std::string& url);
  // The argument vector for the opener: {"xdg-open", url}.
  static std::vector<std::string> OpenerArguments(const std::string& url);
  // Starts argv with fork/execvp (stdin and output on /dev/null), without waiting for it. No shell.
  static bool Spawn(const std::vector<std::string>& argv);

  // Tests: replaces how the program is started (null: Spawn).
  static void SetLauncher(Launcher launcher);
  static void Reset();
};

}  // namespace engine
