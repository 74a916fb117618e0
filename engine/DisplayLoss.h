// Ends the run at once, with the settings flushed and a log line, when the window's display goes
// away under the game (the X server ends, its connection breaks). Left to itself Xlib calls
// exit() from inside the frame loop, which runs the static destructors while worker threads
// still run, and the game hangs there for ever.
#pragma once

#include <string>

namespace eng {

class DisplayLoss {
 public:
  /// The exit status of a run that lost its display.
  static constexpr int kExitStatus = 1;

  /// Watches the video system's connection. Platform::start calls it once the video has
  /// started; only the X11 driver needs watching (the others report a lost display as a quit
  /// event, and the run ends as a closed window ends it).
  static void watch();
  /// What the game says last (its exit line, with the status), called just before the process
  /// ends; null for nothing.
  static void setLastWords(void (*lastWords)(int status));
  /// Logs "display lost: REASON", flushes the settings, calls the last words and ends the
  /// process with kExitStatus at once: no destructor runs and no thread is waited for, so
  /// nothing a worker still uses is taken down under it.
  [[noreturn]] static void endRun(const std::string& reason);
};

}  // namespace eng
