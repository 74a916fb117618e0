// Receives key presses and releases while its node is in the running scene.
#pragma once

#include <functional>

#include "engine/Ref.h"

namespace eng {

class Event;
class Node;

/// Key codes handed to listeners. Escape, Backspace and the Android-style back key all
/// arrive as Back; Return and the keypad's Enter as Enter; Tab with Shift as BackTab.
enum class KeyCode : int {
  None = 0,
  Back = 6,
  Tab = 7,
  BackTab = 8,
  Home = 16,
  Enter = 35,
  Space = 59,
  Left = 26,
  Right = 27,
  Up = 28,
  Down = 29,
  F11 = 57,
  R = 46,
  U = 49,
  Other = 1000,
};

class KeyListener : public Ref {
 public:
  static KeyListener* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

  Node* getNode() const { return mNode; }
  void setNode(Node* node) { mNode = node; }

 private:
  Node* mNode = nullptr;
};

}  // namespace eng
