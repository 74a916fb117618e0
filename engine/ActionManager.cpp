/*
 * Keeps a flat list of action and target pairs, holding one reference to each from addAction()
 * until removeAt(). Each removal goes through removeAt(), which pairs stop() and the releases with
 * the earlier start and retains. update() walks a copy of the list, because a step may change the
 * list itself.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/Node.h"

namespace eng {

void ActionManager::addAction(Action* action, Node* target) {
  if (!ENG_ASSERT(action != nullptr, "runAction(nullptr): the action's create() failed, e.g. RepeatForever or "
                                     "Animate of nothing")) {
    return;
  }
  if (!ENG_ASSERT(target != nullptr, "addAction: an action needs a node to run on")) return;
  // Running an action that is already running restarts it on the new target.
  for (size_t i = 0; i < mRunning.size(); ++i) {
    if (mRunning[i].action == action) {
      removeAt(i);
      break;
    }
  }
  action->retain();
  target->retain();
  mRunning.push_back({action, target});
  action->startWithTarget(target);
}

void ActionManager::removeAt(size_t index) {
  // The entry is copied and erased before stop() and the releases, since these can run code that
  // changes mRunning.
  Entry entry = mRunning[index];
  mRunning.erase(mRunning.begin() + static_cast<long>(index));
  entry.action->stop();
  entry.action->release();
  entry.target->release();
}

void ActionManager::removeAction(Action* action) {
  for (size_t i = 0; i < mRunning.size(); ++i) {
    if (mRunning[i].action == action) {
      removeAt(i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (size_t i = 0; i < mRunning.size(); ++i) {
    if (mRunning[i].target == target && mRunning[i].action->getTag() == tag) {
      removeAt(i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  // Going backwards keeps the unvisited indices valid after an erase; the second bounds check
  // covers a removal that shrinks the list further.
  for (size_t i = mRunning.size(); i-- > 0;) {
    if (i < mRunning.size() && mRunning[i].target == target) removeAt(i);
  }
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(std::count_if(mRunning.begin(), mRunning.end(),
                                           [target](const Entry& e) { return e.target == target; }));
}

void ActionManager::update(float dt) {
  // Snapshot: steps may start or stop any action, including the one being stepped.
  std::vector<Entry> snapshot = mRunning;
  // These extra references keep each pair alive for the whole pass, even when a step removes it
  // from the list.
  for (const Entry& e : snapshot) {
    e.action->retain();
    e.target->retain();
  }
  for (const Entry& e : snapshot) {
    auto isRunning = [&]() {
      return std::any_of(mRunning.begin(), mRunning.end(),
                         [&](const Entry& r) { return r.action == e.action && r.target == e.target; });
    };
    // If an earlier step removed this pair, it is not stepped in this frame.
    if (!isRunning() || e.action->getTarget() != e.target) continue;
    e.action->step(dt);
    if (e.action->isDone() && isRunning()) removeAction(e.action);
  }
  for (const Entry& e : snapshot) {
    e.action->release();
    e.target->release();
  }
}

}  // namespace eng
