// An X server of a test's own (Xvfb, on a display it picks), for the tests that run the real
// program in a window, and the start of such a run: its own display settings, no sound device.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/BinaryRun.h"

namespace virtualdisplay {

/// Where a program of that name would be run from, or "" when it is not on PATH.
inline std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= folders.size();) {
    const size_t end = std::min(folders.find(':', at), folders.size());
    const std::string candidate = folders.substr(at, end - at) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}

/// An X server of the test's own: Xvfb picks a free display and says which once it is ready.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string xvfb = onPath("Xvfb");
    int ready[2];
    if (xvfb.empty() || ::pipe(ready) != 0) return;
    mPid = ::fork();
    if (mPid == 0) {
      ::close(ready[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(ready[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    mName = readDisplayNumber(ready[0]);
    ::close(ready[0]);
  }
  ~VirtualDisplay() { end(); }

  /// ":N", or "" when no server could be started.
  const std::string& name() const { return mName; }
  /// The server goes away, as when the X session ends.
  void end() {
    if (mPid <= 0) return;
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, nullptr, 0);
    mPid = -1;
  }

 private:
  static std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd waiting = {fd, POLLIN, 0};
    char c = 0;
    while (::poll(&waiting, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number.empty() ? "" : ":" + number;
  }

  pid_t mPid = -1;
  std::string mName;
};

/// A run with its own display settings: DISPLAY and WAYLAND_DISPLAY are left out unless
/// `environment` gives them, and there is no sound device.
inline binaryrun::Start startWith(const std::map<std::string, std::string>& environment, const std::vector<int>& pending = {}) {
  binaryrun::Start start;
  start.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
  start.environment = environment;
  start.environment["SDL_AUDIODRIVER"] = "dummy";
  // The video system's own libraries (D-Bus, the GL driver) keep allocations to the end of the
  // process; the headless runs are the ones that check the game for leaks.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  if (sanitizer && environment.count("DISPLAY")) start.environment["ASAN_OPTIONS"] = std::string(sanitizer) + ":detect_leaks=0";
  start.pendingSignals = pending;
  return start;
}

}  // namespace virtualdisplay

/// An X server of the test's own, or a skipped test where there is no Xvfb.
#define SKIP_WITHOUT(display) \
  if ((display).name().empty()) GTEST_SKIP() << "no Xvfb to give the window a display"

