// The worker thread of a competition screen: one piece of store work (writing a new season, a
// matchday's results) off the main thread, with a flag the screen polls when it is done.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Owned by the screen that starts it, which joins it (at the latest its destructor does).
///
/// The work must touch no reference-counted object and no generator it shares: the screen hands
/// it copies of plain records and a generator of its own, made on the main thread.
///
/// Headless, the virtual clock runs far faster than real time, so at the end of every frame
/// while the work runs the frame loop waits for it (at most kHeadlessWaitSeconds), as it always
/// would have finished within a frame in real time: a scripted run sees the flag at the same
/// frame on any machine, however loaded.
class SeasonWorker {
 public:
  static constexpr double kHeadlessWaitSeconds = 10.0;

  SeasonWorker() = default;
  SeasonWorker(const SeasonWorker&) = delete;
  SeasonWorker& operator=(const SeasonWorker&) = delete;
  ~SeasonWorker();

  /// Runs `work` on a new thread and then stores true into `done` with release order (read it
  /// with acquire). Joins a worker that ran before. If no thread can be started, the work runs
  /// here and now, with the same result.
  void start(std::function<void()> work, std::atomic<bool>* done);
  /// Waits for the thread to end; nothing when none was started or it was joined already.
  void join();
  /// A thread was started and not joined yet (it may have finished its work).
  bool isJoinable() const { return mThread.joinable(); }

 private:
  void run(const std::function<void()>& work, std::atomic<bool>* done);
  void waitAtFrameEnd();

  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mFinished;
  bool mRunning = false;  ///< guarded by mMutex
};
