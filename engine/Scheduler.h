// Per-frame timers: every-frame updates of nodes and callbacks at an interval, plus a queue
// of functions that other threads hand to the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
 public:
  /// Calls `callback(elapsed)` each time at least `interval` seconds have gone by since the
  /// previous call (0: every frame), passing the time actually elapsed, while the node runs.
  void schedule(std::function<void(float)> callback, Node* target, float interval, const std::string& key);
  void unschedule(const std::string& key, Node* target);
  void unscheduleAllForTarget(Node* target);
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  bool isScheduled(const std::string& key, Node* target) const;

  /// Any thread: the function runs on the main thread at the start of the next frame.
  void performFunctionInMainThread(std::function<void()> function);

  /// One frame: queued functions, then node updates, then timers, in the order they were made.
  void update(float dt);

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> callback;
    float interval;
    double elapsed;
    bool isUpdate;
    bool removed;
  };
  std::vector<Timer> mTimers;
  std::vector<Timer> mAdded;
  bool mUpdating = false;
  std::mutex mQueueMutex;
  std::vector<std::function<void()>> mQueue;
};

}  // namespace eng
