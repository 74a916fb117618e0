// Turns the signals that ask a program to end (SIGINT, SIGTERM and SIGHUP, the terminal closed)
// into a quit request that the frame loop takes at its next frame, so the run ends the way a
// closed window ends it: screens down, settings flushed, a normal exit.
#pragma once

namespace eng {

class QuitSignals {
 public:
  /// Installs the handlers of SIGINT, SIGTERM and SIGHUP, ignores SIGPIPE (a log written to a
  /// closed pipe is not a reason to lose the settings) and unblocks the three, so a signal sent
  /// before this call, while a parent kept it blocked, arrives now. The launcher calls it first
  /// thing in main: a signal during start-up then ends the run at its first frame. Each handler
  /// works once: a second signal of the same kind ends the process at once, as if none had been
  /// installed, so a run that cannot end in order can still be stopped.
  static void install();
  /// The signal that asked to quit and has not been taken yet, or 0; taking it clears it.
  /// Safe on any thread; the director takes it once a frame.
  static int take();
  /// "SIGTERM", "SIGINT", "SIGHUP", or "another signal" for any other number.
  static const char* name(int signal);
};

}  // namespace eng
