// The threads the computer's trials run on: started once and kept for the life of the
// process, as many as the CPUs the process may use, shared by every match.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SearchPool {
 public:
  /// A pool of `threads` threads in all (at least 1): the thread that calls run() is one of
  /// them, the others are started here and wait for work. A helper that cannot be started
  /// leaves the pool smaller; what it runs is the same.
  explicit SearchPool(int threads);
  /// Stops and joins the helpers; no run() may be under way.
  ~SearchPool();
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;

  /// The process's pool, sized to usableCpus() and started at its first use. A process
  /// forked from one that used it gets a pool of its own (the helpers do not survive a fork).
  static SearchPool& shared();
  /// The CPUs this process may run on (its affinity mask, as `taskset` sets it), at least 1.
  static int usableCpus();

  /// Threads in all, the caller of run() included.
  int threads() const { return static_cast<int>(mHelpers.size()) + 1; }

  /// Calls job(worker) on min(threads, threads()) threads at once, worker 0 being the calling
  /// thread, and returns when every call has returned. Runs from several threads take turns.
  void run(int threads, const std::function<void(int worker)>& job);

 private:
  void helperLoop(int worker);

  std::vector<std::thread> mHelpers;
  std::mutex mRunMutex;  // one run at a time
  std::mutex mMutex;     // guards everything below
  std::condition_variable mWake;
  std::condition_variable mDone;
  const std::function<void(int)>* mJob = nullptr;
  unsigned long mGeneration = 0;  // a new value for every run
  int mWorkers = 0;               // workers of the current run, the caller included
  int mRunning = 0;               // helpers of the current run not yet finished
  bool mStopping = false;
  pid_t mOwner = 0;               // the process whose helpers these are
};
