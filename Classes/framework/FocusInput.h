// What keys and pads do wherever the screen on top does not use them itself: the arrows, the
// d-pad and the left stick move the focus among the buttons (held, they repeat), Tab and
// Shift+Tab or the shoulder buttons step through them, Enter, Space, A and Start press, and B
// is the back key, as Escape is. Installed once for the run as the engine's fallback for
// key and pad events.
#pragma once

#include "engine/FocusNavigator.h"
#include "engine/KeyListener.h"
#include "engine/PadListener.h"

class FocusInput {
 public:
  /// How far a stick must lean to move the focus, and how far back it must come before the
  /// next lean counts (so a stick resting near the threshold does not chatter).
  static constexpr float kStickLean = 0.6f;
  static constexpr float kStickRest = 0.35f;

  /// Sets the fallback listeners of the engine's event dispatcher.
  static void install();
  /// Takes them away (the end of the run).
  static void uninstall();

  /// The focus direction of an arrow key or a d-pad button, if it has one.
  static bool directionOfKey(eng::KeyCode key, eng::FocusNavigator::Direction* direction);
  static bool directionOfButton(eng::PadButton button, eng::FocusNavigator::Direction* direction);
};
