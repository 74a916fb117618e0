// Routes touches and keys to the listeners attached to nodes of the running scene:
// touches top-most node first (the order in which nodes are drawn, reversed), keys in the order
// the listeners were added. A listener that stops the event's propagation keeps it from the rest.
#pragma once

#include <map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyListener.h"

namespace eng {

class Node;
class Ref;
class Touch;
class TouchListener;

class EventDispatcher {
 public:
  /// Attaches a listener to a node (kept alive until removed or the node is destroyed).
  void addTouchListener(TouchListener* listener, Node* node);
  void addKeyListener(KeyListener* listener, Node* node);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  /// Every listener of the node goes (the node's destructor calls this).
  void removeListenersForNode(Node* node);
  size_t getTouchListenerCount() const { return mTouchListeners.size(); }
  size_t getKeyListenerCount() const { return mKeyListeners.size(); }

  void touchBegan(int id, const Vec2& canvasPoint);
  void touchMoved(int id, const Vec2& canvasPoint);
  void touchEnded(int id, const Vec2& canvasPoint);
  void touchCancelled(int id);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  /// Whether a finger with this id is down.
  bool isTouchActive(int id) const { return mTouches.count(id) != 0; }

 private:
  struct ActiveTouch {
    Touch* touch;
    std::vector<TouchListener*> claimed;
  };
  std::vector<TouchListener*> listenersInPriorityOrder() const;
  bool isListening(const TouchListener* listener) const;
  void finishTouch(int id, const Vec2* point, bool cancelled);
  /// Whether a listener may be attached to the node; asserts with what to do when not.
  static bool canAttach(const Ref* listener, const Node* node, bool attached);

  std::vector<TouchListener*> mTouchListeners;
  std::vector<KeyListener*> mKeyListeners;
  std::map<int, ActiveTouch> mTouches;
};

}  // namespace eng
