// The threads the computer's trials run on: started once and kept for the life of the
// process, as many as the CPUs the process may use, shared by every match.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SearchPool {
 public:
  /// A pool of `threads` threads in all (at least 1): the thread that calls run() is one of
  /// them, the others are started here and wait for work. A helper that cannot be started
  /// leaves the pool smaller; what it runs is the same.
  explicit SearchPool(int threads);
  /// Stops the helpers and joins them once they have finished the job they are in.
  ~SearchPool();
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;

  /// The process's pool, sized to usableCpus() and started at its first use. A process
  /// forked from one that used it gets a pool of its own (the helpers do not survive a fork).
  static SearchPool& shared();
  /// The CPUs this process may run on (its affinity mask, as `taskset` sets it), at least 1.
  static int usableCpus();

  /// Lets the helpers finish the job they are in, stops and joins them, waiting at most
  /// `patience` for them; a run() afterwards does all its work on its caller. The process's
  /// pool does this at exit, before the statics its jobs use (the physics' default callbacks)
  /// are destroyed.
  void windDown(std::chrono::milliseconds patience);

  /// Threads in all, the caller of run() included.
  int threads() const { return static_cast<int>(mHelpers.size()) + 1; }

  /// Calls job(0) on the calling thread and hands the job to up to threads - 1 helpers, each
  /// calling job(worker) with its own worker number 1, 2, ... when it is free. Returns when the
  /// caller's call returns: the system may have stopped a helper in the middle of its call, and
  /// nothing waits for it. So a job must be able to do all of its work on the caller alone and
  /// must own (through what it captures) everything it uses; a helper still in it afterwards
  /// should find nothing left to do. Runs from several threads at once are allowed.
  void run(int threads, std::function<void(int worker)> job);

 private:
  void helperLoop(int worker);
  /// Joins every helper not joined yet (each must have been told to stop).
  void joinHelpers();

  std::vector<std::thread> mHelpers;
  std::mutex mMutex;  // guards everything below
  std::condition_variable mWake;
  std::condition_variable mIdle;  // a helper has left its job
  std::shared_ptr<const std::function<void(int)>> mJob;  // the latest run's, until it returns
  unsigned long mGeneration = 0;  // a new value for every run
  int mWorkers = 0;               // workers of the latest run, the caller included
  int mBusy = 0;                  // helpers inside a job
  bool mStopping = false;
  pid_t mOwner = 0;               // the process whose helpers these are
};
