// Receives one finger at a time: began answers whether the listener takes the touch; only a
// listener that took it gets moved, ended and cancelled. Attached to a node, it hears touches
// while that node is in the running scene, in drawing order, top-most first.
#pragma once

#include <functional>

#include "engine/Ref.h"

namespace eng {

class Event;
class Node;
class Touch;

class TouchListener : public Ref {
 public:
  static TouchListener* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  /// A swallowing listener that takes a touch hides it from the listeners below.
  void setSwallowTouches(bool swallow) { mSwallow = swallow; }
  bool isSwallowTouches() const { return mSwallow; }
  void setEnabled(bool enabled) { mEnabled = enabled; }
  bool isEnabled() const { return mEnabled; }
  Node* getNode() const { return mNode; }
  void setNode(Node* node) { mNode = node; }

  /// A listener whose four events call the handler's onTouchBegan / Moved / Ended / Cancelled
  /// (auto-released, like create()).
  template <typename Handler>
  static TouchListener* createFor(Handler* handler, bool swallow) {
    TouchListener* listener = create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
    listener->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
    listener->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
    listener->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
    return listener;
  }

 private:
  bool mSwallow = false;
  bool mEnabled = true;
  Node* mNode = nullptr;
};

}  // namespace eng
