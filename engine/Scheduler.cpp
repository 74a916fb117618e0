/*
 * Drives per-frame work from one list of timers. Node updates and interval callbacks share mTimers
 * and run in the order they were added, after the functions queued by other threads. Removal only
 * sets a flag, and timers made during the pass wait in mAdded, so the list keeps its size while it
 * is walked. The end of update drops flagged entries and appends the waiting ones.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Node.h"

namespace eng {

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval,
                         const std::string& key) {
  if (!ENG_ASSERT(target != nullptr, "schedule: a timer needs a node, whose running turns it on and off")) return;
  if (!ENG_ASSERT(static_cast<bool>(callback), "schedule: the callback is empty: pass the function to call")) return;
  if (!ENG_ASSERT(interval >= 0.0f, "schedule: the interval is negative: give seconds, or 0 for every frame")) {
    interval = 0.0f;
  }
  // Scheduling again with the same key and node replaces the old timer and restarts its elapsed
  // time.
  unschedule(key, target);
  Timer timer{target, key, std::move(callback), interval, 0.0, false, false};
  if (mUpdating) mAdded.push_back(std::move(timer));
  else mTimers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
  for (auto* list : {&mTimers, &mAdded}) {
    for (Timer& t : *list) {
      if (t.target == target && t.key == key && !t.isUpdate) t.removed = true;
    }
  }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  for (auto* list : {&mTimers, &mAdded}) {
    for (Timer& t : *list) {
      if (t.target == target) t.removed = true;
    }
  }
}

void Scheduler::scheduleUpdate(Node* target) {
  if (!ENG_ASSERT(target != nullptr, "scheduleUpdate(nullptr): the node to update each frame is missing")) return;
  for (auto* list : {&mTimers, &mAdded}) {
    for (Timer& t : *list) {
      // A flagged entry does not count, so a node can unschedule and reschedule its update within
      // one pass.
      if (t.target == target && t.isUpdate && !t.removed) return;
    }
  }
  Timer timer{target, "", nullptr, 0.0f, 0.0, true, false};
  if (mUpdating) mAdded.push_back(std::move(timer));
  else mTimers.push_back(std::move(timer));
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto* list : {&mTimers, &mAdded}) {
    for (Timer& t : *list) {
      if (t.target == target && t.isUpdate) t.removed = true;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const {
  for (auto* list : {&mTimers, &mAdded}) {
    for (const Timer& t : *list) {
      if (t.target == target && t.key == key && !t.removed && !t.isUpdate) return true;
    }
  }
  return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(mQueueMutex);
  mQueue.push_back(std::move(function));
}

void Scheduler::update(float dt) {
  std::vector<std::function<void()>> queued;
  {
    std::lock_guard<std::mutex> lock(mQueueMutex);
    // Swapping lets the functions run without the lock, so one may queue another; that one waits
    // for the next frame.
    queued.swap(mQueue);
  }
  for (auto& function : queued) function();

  mUpdating = true;
  for (size_t i = 0; i < mTimers.size(); ++i) {
    // Callbacks may add timers (they wait in mAdded) or remove any timer (flagged).
    if (mTimers[i].removed) continue;
    // The removed flag is tested first, so the node of a flagged timer is not touched.
    Node* target = mTimers[i].target;
    if (!target->isRunning()) continue;
    if (mTimers[i].isUpdate) {
      target->update(dt);
      continue;
    }
    mTimers[i].elapsed += dt;
    // The small tolerance absorbs rounding. With interval 0.1 and frames of 0.04 the callback
    // fires on the third frame with 0.12, and the surplus 0.02 is not carried over.
    if (mTimers[i].elapsed + 1e-6 >= mTimers[i].interval) {
      float elapsed = static_cast<float>(mTimers[i].elapsed);
      mTimers[i].elapsed = 0.0;
      auto callback = mTimers[i].callback;
      callback(elapsed);
    }
  }
  mUpdating = false;
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [](const Timer& t) { return t.removed; }),
                mTimers.end());
  for (Timer& t : mAdded) {
    if (!t.removed) mTimers.push_back(std::move(t));
  }
  mAdded.clear();
}

}  // namespace eng
