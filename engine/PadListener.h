// Receives a game pad's buttons and sticks while its node is in the running scene. Pads are
// numbered from 1 in the order they were plugged in; a pad keeps its number until it goes.
#pragma once

#include <functional>

#include "engine/Ref.h"

namespace eng {

class Event;
class Node;

/// The buttons of a pad as SDL's game-controller layout names them (A at the bottom of the
/// four face buttons, B on the right).
enum class PadButton : int {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count,
};

/// Sticks from -1 to 1 (x to the right, y upwards, as on the canvas); triggers from 0 to 1.
enum class PadAxis : int {
  LeftX = 0,
  LeftY,
  RightX,
  RightY,
  TriggerLeft,
  TriggerRight,
  Count,
};

class PadListener : public Ref {
 public:
  static PadListener* create();

  std::function<void(int pad, PadButton, Event*)> onButtonPressed;
  std::function<void(int pad, PadButton, Event*)> onButtonReleased;
  std::function<void(int pad, PadAxis, float value, Event*)> onAxisMoved;
  /// A pad came (true) or went (false). A pad that goes says so first, then lets go of what it
  /// held (so a release after a pad went is no press let go).
  std::function<void(int pad, bool connected)> onConnection;

  Node* getNode() const { return mNode; }
  void setNode(Node* node) { mNode = node; }

 private:
  Node* mNode = nullptr;
};

}  // namespace eng
