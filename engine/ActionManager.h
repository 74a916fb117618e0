// Steps the running actions of every node once per frame.
#pragma once

#include <map>
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  /// Starts the action on the node. Both are kept alive while the action runs.
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const { return mRunning.size(); }

  /// Actions started during a frame take their first step in the next frame.
  void update(float dt);

 private:
  struct Entry {
    Action* action;
    Node* target;
  };
  void removeAt(size_t index);

  std::vector<Entry> mRunning;
};

}  // namespace eng
