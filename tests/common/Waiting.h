// Waiting in real time for what another thread finishes (the match's sound worker, a log line it
// writes), in bounded loops instead of fixed sleeps: a test goes on as soon as the work is done
// and fails with a clear false when it never is.
#pragma once

#include <chrono>
#include <thread>

#include "match/BasePlayScreen.h"

namespace testwait {

/// Checks `done()` every millisecond until it holds; false when it still does not after `ms`.
template <class Condition>
bool until(Condition done, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

/// Serves `match`'s sound worker what is pending, as the end of a frame would, then waits until
/// the worker has nothing pending and is not playing; false after `ms` milliseconds. Taking the
/// worker's lock also makes its writes visible here.
inline bool soundWorkerIdle(BasePlayScreen* match, int ms = 2000) {
  match->serveSoundWorker();
  return until([match] { return match->soundWorker().isIdle(); }, ms);
}

}  // namespace testwait
