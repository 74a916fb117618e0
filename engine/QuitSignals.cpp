/*
 * Passes a termination signal from its handler to the program through one atomic int. The handler
 * only stores the signal's number, and take hands it over later in normal code. A different signal
 * arriving before take replaces the number.
 */
#include "engine/QuitSignals.h"

#include <signal.h>

#include <atomic>

namespace eng {

namespace {

// Lock-free, so the handler may write it.
std::atomic<int> gRequested{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onQuitSignal(int signal) { gRequested.store(signal); }

}  // namespace

void QuitSignals::install() {
  struct sigaction quit = {};
  quit.sa_handler = onQuitSignal;
  sigemptyset(&quit.sa_mask);
  // SA_RESETHAND: the handler runs once, then the signal's default action is back.
  quit.sa_flags = SA_RESETHAND | SA_RESTART;
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int signal : kQuitSignals) {
    sigaction(signal, &quit, nullptr);
    sigaddset(&unblock, signal);
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // Must come last: a pending signal is delivered on unblocking, and without its handler the
  // default action would end the process.
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
}

// Reading and clearing in one step loses no signal that lands in between.
int QuitSignals::take() { return gRequested.exchange(0); }

const char* QuitSignals::name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "another signal";
  }
}

}  // namespace eng
