#include "match/SearchPool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

SearchPool::SearchPool(int threads) : mOwner(getpid()) {
  const int helpers = std::max(1, threads) - 1;
  mHelpers.reserve(static_cast<size_t>(helpers));
  for (int i = 0; i < helpers; ++i) {
    try {
      mHelpers.emplace_back([this, i]() { helperLoop(i + 1); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

SearchPool::~SearchPool() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
  }
  mWake.notify_all();
  joinHelpers();
}

void SearchPool::joinHelpers() {
  for (std::thread& t : mHelpers) {
    if (t.joinable()) t.join();
  }
}

namespace {

std::mutex gSharedMutex;  // guards gShared
SearchPool* gShared = nullptr;

/// At exit: a helper still playing a trial for a search that has returned would otherwise step
/// its world while the statics it uses are destroyed under it.
void windDownShared() {
  std::lock_guard<std::mutex> lock(gSharedMutex);
  if (gShared) gShared->windDown(std::chrono::seconds(2));
}

}  // namespace

SearchPool& SearchPool::shared() {
  // Never destroyed: a match may still search while the process winds down, and a forked
  // child must not join helpers that only exist in its parent.
  std::lock_guard<std::mutex> lock(gSharedMutex);
  if (!gShared || gShared->mOwner != getpid()) {
    static const bool windsDownAtExit = std::atexit(windDownShared) == 0;
    (void)windsDownAtExit;
    gShared = new SearchPool(usableCpus());
  }
  return *gShared;
}

void SearchPool::windDown(std::chrono::milliseconds patience) {
  std::unique_lock<std::mutex> lock(mMutex);
  if (mOwner != getpid()) return;  // a forked child: the helpers are its parent's
  mStopping = true;
  mWake.notify_all();
  // A helper the system keeps stopped inside a job is left as it is (the process is ending);
  // once none is inside one, each returns at once and is joined.
  if (!mIdle.wait_for(lock, patience, [this]() { return mBusy == 0; })) return;
  lock.unlock();
  joinHelpers();
}

int SearchPool::usableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void SearchPool::run(int threads, std::function<void(int)> job) {
  const int workers = std::max(1, std::min(threads, this->threads()));
  auto shared = std::make_shared<const std::function<void(int)>>(std::move(job));
  unsigned long generation = 0;
  if (workers > 1) {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mJob = shared;
      mWorkers = workers;
      generation = ++mGeneration;
    }
    mWake.notify_all();
  }
  (*shared)(0);
  if (workers > 1) {
    // Helpers that wake from now on have nothing to join; those in the job finish on their own.
    std::lock_guard<std::mutex> lock(mMutex);
    if (mGeneration == generation) mJob.reset();
  }
}

void SearchPool::helperLoop(int worker) {
  unsigned long seen = 0;
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mWake.wait(lock, [&]() { return mStopping || mGeneration != seen; });
    if (mStopping) return;
    seen = mGeneration;
    if (!mJob || worker >= mWorkers) continue;  // over already, or needs fewer threads
    std::shared_ptr<const std::function<void(int)>> job = mJob;
    ++mBusy;
    lock.unlock();
    (*job)(worker);
    job.reset();  // the last owner frees what the job holds, outside the lock
    lock.lock();
    if (--mBusy == 0) mIdle.notify_all();
  }
}
