// Routes touches and keys to the listeners attached to nodes of the running scene:
// touches top-most node first (the order in which nodes are drawn, reversed), keys in the order
// the listeners were added. A listener that stops the event's propagation keeps it from the rest.
#pragma once

#include <map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyListener.h"
#include "engine/PadListener.h"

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
  void addPadListener(PadListener* listener, Node* node);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  void removePadListener(PadListener* listener);
  /// Every listener of the node goes (the node's destructor calls this).
  void removeListenersForNode(Node* node);
  size_t getTouchListenerCount() const { return mTouchListeners.size(); }
  size_t getKeyListenerCount() const { return mKeyListeners.size(); }
  size_t getPadListenerCount() const { return mPadListeners.size(); }
  /// Hears every key and pad event that no attached listener stopped (Event::stopPropagation),
  /// whatever node is on screen: the game maps those onto the focus and the back key. Retained;
  /// null removes it.
  void setFallbackKeyListener(KeyListener* listener);
  void setFallbackPadListener(PadListener* listener);

  void touchBegan(int id, const Vec2& canvasPoint);
  void touchMoved(int id, const Vec2& canvasPoint);
  void touchEnded(int id, const Vec2& canvasPoint);
  void touchCancelled(int id);
  /// Keys and pad events go to the attached listeners in the order they were attached until one
  /// stops the event, then (unless stopped) to the fallback.
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  void padButtonPressed(int pad, PadButton button);
  void padButtonReleased(int pad, PadButton button);
  void padAxisMoved(int pad, PadAxis axis, float value);
  /// A pad came or went; every pad listener hears it, the fallback too.
  void padConnection(int pad, bool connected);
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
  template <typename Listener, typename Call>
  void dispatch(const std::vector<Listener*>& attached, Listener* fallback, Call call);

  std::vector<KeyListener*> mKeyListeners;
  std::vector<PadListener*> mPadListeners;
  KeyListener* mFallbackKeys = nullptr;
  PadListener* mFallbackPads = nullptr;
  std::map<int, ActiveTouch> mTouches;
};

}  // namespace eng
