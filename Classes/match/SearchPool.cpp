#include "match/SearchPool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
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
  for (std::thread& t : mHelpers) t.join();
}

SearchPool& SearchPool::shared() {
  // Never destroyed: a match may still search while the process winds down, and a forked
  // child must not join helpers that only exist in its parent.
  static std::mutex mutex;
  static SearchPool* pool = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (!pool || pool->mOwner != getpid()) pool = new SearchPool(usableCpus());
  return *pool;
}

int SearchPool::usableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void SearchPool::run(int threads, const std::function<void(int)>& job) {
  std::lock_guard<std::mutex> runLock(mRunMutex);
  const int workers = std::max(1, std::min(threads, this->threads()));
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mJob = &job;
    mWorkers = workers;
    mRunning = workers - 1;
    mGeneration += 1;
  }
  if (workers > 1) mWake.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(mMutex);
  mDone.wait(lock, [this]() { return mRunning == 0; });
  mJob = nullptr;
}

void SearchPool::helperLoop(int worker) {
  unsigned long seen = 0;
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mWake.wait(lock, [&]() { return mStopping || mGeneration != seen; });
    if (mStopping) return;
    seen = mGeneration;
    if (worker >= mWorkers) continue;  // this run needs fewer threads
    const std::function<void(int)>* job = mJob;
    lock.unlock();
    (*job)(worker);
    lock.lock();
    if (--mRunning == 0) mDone.notify_one();
  }
}
