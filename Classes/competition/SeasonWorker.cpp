#include "competition/SeasonWorker.h"

#include <chrono>
#include <system_error>

#include "engine/Director.h"
#include "engine/Log.h"

SeasonWorker::~SeasonWorker() { join(); }

void SeasonWorker::start(std::function<void()> work, std::atomic<bool>* done) {
  join();
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mRunning = true;
  }
  eng::Director* director = eng::Director::getInstance();
  if (director->isHeadless()) director->addFrameEndHook(this, [this]() { waitAtFrameEnd(); });
  try {
    mThread = std::thread([this, work, done]() { run(work, done); });
  } catch (const std::system_error& error) {
    eng::log("season worker: no thread could be started (%s); the work runs on the main thread", error.what());
    run(work, done);
  }
}

void SeasonWorker::run(const std::function<void()>& work, std::atomic<bool>* done) {
  work();
  // After the work's last write: whoever sees the flag with acquire sees everything it wrote.
  // It is up before the frame loop is let go, so a headless run sees it in the next frame.
  if (done) done->store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mRunning = false;
  }
  mFinished.notify_all();
}

void SeasonWorker::waitAtFrameEnd() {
  std::unique_lock<std::mutex> lock(mMutex);
  const bool finished = mFinished.wait_for(lock, std::chrono::duration<double>(kHeadlessWaitSeconds),
                                           [this]() { return !mRunning; });
  lock.unlock();
  if (!finished) eng::log("season worker: still busy after %.0f s", kHeadlessWaitSeconds);
  eng::Director::getInstance()->removeFrameEndHook(this);
}

void SeasonWorker::join() {
  if (mThread.joinable()) mThread.join();
  eng::Director::getInstance()->removeFrameEndHook(this);
}
