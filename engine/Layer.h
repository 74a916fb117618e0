// A node covering the whole canvas, with touch callbacks and its own key input for
// subclasses (screens' layers and dialogs).
#pragma once

#include "engine/KeyListener.h"
#include "engine/Node.h"

namespace eng {

class Event;
class Touch;

class Layer : public Node {
 public:
  static Layer* create();
  ~Layer() override;
  bool init() override;

  virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
  virtual void onTouchMoved(Touch* touch, Event* event) {}
  virtual void onTouchEnded(Touch* touch, Event* event) {}
  virtual void onTouchCancelled(Touch* touch, Event* event) {}
  virtual void onKeyPressed(KeyCode key, Event* event) {}
  virtual void onKeyReleased(KeyCode key, Event* event) {}

  /// The layer's own key listener (calling the two key callbacks above) on or off.
  void setKeyboardEnabled(bool enabled);
  bool isKeyboardEnabled() const { return mKeyListener != nullptr; }

 private:
  KeyListener* mKeyListener = nullptr;
};

}  // namespace eng
