/*
 * Translates key and pad events into calls on the engine's focus navigator. Directions are holds,
 * begun on press and ended on release, while stepping and pressing happen once, on the press. The
 * stick is turned into the same holds by remembering, for each pad and axis, which way it leans.
 * That memory is static, so it is cleared when a pad connects or disconnects and on uninstall.
 */
#include "framework/FocusInput.h"

#include <cmath>
#include <map>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {

using Direction = eng::FocusNavigator::Direction;

eng::FocusNavigator* focus() { return eng::Director::getInstance()->getFocusNavigator(); }

void onKeyPressed(eng::KeyCode key) {
  // Left unset on purpose: it has a value only when directionOfKey returns true.
  Direction direction;
  if (FocusInput::directionOfKey(key, &direction)) {
    focus()->beginHold(direction);
  } else if (key == eng::KeyCode::Tab) {
    focus()->step(+1);
  } else if (key == eng::KeyCode::BackTab) {
    focus()->step(-1);
  } else if (key == eng::KeyCode::Enter || key == eng::KeyCode::Space) {
    focus()->press();
  }
}

// Only directions need a release; Tab, Enter and Space have done their work on the press.
void onKeyReleased(eng::KeyCode key) {
  Direction direction;
  if (FocusInput::directionOfKey(key, &direction)) focus()->endHold(direction);
}

/// B is the back key: pressed with the button and released with it, as a key would be.
void onButton(eng::PadButton button, bool pressed) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  Direction direction;
  if (FocusInput::directionOfButton(button, &direction)) {
    if (pressed) {
      focus()->beginHold(direction);
    } else {
      focus()->endHold(direction);
    }
    return;
  }
  if (button == eng::PadButton::B) {
    if (pressed) {
      // Goes through the dispatcher so that key listeners receive it. Should it come back to
      // onKeyPressed, no branch there matches Back.
      dispatcher->keyPressed(eng::KeyCode::Back);
    } else {
      dispatcher->keyReleased(eng::KeyCode::Back);
    }
    return;
  }
  // The remaining buttons act once per press, so their release is dropped.
  if (!pressed) return;
  if (button == eng::PadButton::A || button == eng::PadButton::Start) focus()->press();
  if (button == eng::PadButton::RightShoulder) focus()->step(+1);
  if (button == eng::PadButton::LeftShoulder) focus()->step(-1);
}

/// Which way each pad's left stick leans now, per axis (0: at rest).
std::map<int, int>& leans(eng::PadAxis axis) {
  // Two maps keyed by pad, so that a diagonal lean can hold one direction per axis and pads do not
  // disturb each other.
  static std::map<int, int> x, y;
  return axis == eng::PadAxis::LeftX ? x : y;
}

void onAxis(int pad, eng::PadAxis axis, float value) {
  // Needed before leans, which would take any axis other than LeftX for the vertical one.
  if (axis != eng::PadAxis::LeftX && axis != eng::PadAxis::LeftY) return;
  // A reference into the map: a pad not seen before is inserted as 0, at rest, and the assignments
  // below are remembered.
  int& lean = leans(axis)[pad];
  const bool horizontal = axis == eng::PadAxis::LeftX;
  auto directionOf = [horizontal](int sign) {
    if (horizontal) return sign > 0 ? Direction::Right : Direction::Left;
    return sign > 0 ? Direction::Up : Direction::Down;
  };
  // Two thresholds with a gap: 0.7 begins a hold, 0.5 keeps it, 0.3 ends it, and a return to 0.5
  // begins nothing until the value passes 0.6.
  if (lean != 0 && std::fabs(value) < FocusInput::kStickRest) {
    // Called before lean is zeroed, since the direction to end is worked out from it.
    focus()->endHold(directionOf(lean));
    lean = 0;
  } else if (lean == 0 && std::fabs(value) > FocusInput::kStickLean) {
    lean = value > 0 ? 1 : -1;
    focus()->beginHold(directionOf(lean));
  }
}

}  // namespace

// Writes the direction only when it returns true; for other keys the caller's variable is
// untouched.
bool FocusInput::directionOfKey(eng::KeyCode key, Direction* direction) {
  switch (key) {
    case eng::KeyCode::Up: *direction = Direction::Up; return true;
    case eng::KeyCode::Down: *direction = Direction::Down; return true;
    case eng::KeyCode::Left: *direction = Direction::Left; return true;
    case eng::KeyCode::Right: *direction = Direction::Right; return true;
    default: return false;
  }
}

bool FocusInput::directionOfButton(eng::PadButton button, Direction* direction) {
  switch (button) {
    case eng::PadButton::DpadUp: *direction = Direction::Up; return true;
    case eng::PadButton::DpadDown: *direction = Direction::Down; return true;
    case eng::PadButton::DpadLeft: *direction = Direction::Left; return true;
    case eng::PadButton::DpadRight: *direction = Direction::Right; return true;
    default: return false;
  }
}

void FocusInput::install() {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  eng::KeyListener* keys = eng::KeyListener::create();
  keys->onKeyPressed = [](eng::KeyCode key, eng::Event*) { onKeyPressed(key); };
  keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) { onKeyReleased(key); };
  dispatcher->setFallbackKeyListener(keys);
  eng::PadListener* pads = eng::PadListener::create();
  pads->onButtonPressed = [](int, eng::PadButton button, eng::Event*) { onButton(button, true); };
  pads->onButtonReleased = [](int, eng::PadButton button, eng::Event*) { onButton(button, false); };
  pads->onAxisMoved = [](int pad, eng::PadAxis axis, float value, eng::Event*) { onAxis(pad, axis, value); };
  // Runs for connecting and disconnecting alike, so a pad that takes over a number starts at rest.
  pads->onConnection = [](int pad, bool) {
    leans(eng::PadAxis::LeftX).erase(pad);
    leans(eng::PadAxis::LeftY).erase(pad);
  };
  dispatcher->setFallbackPadListener(pads);
}

void FocusInput::uninstall() {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->setFallbackKeyListener(nullptr);
  dispatcher->setFallbackPadListener(nullptr);
  // The maps outlive the listeners; without this a later install would start with old leans.
  leans(eng::PadAxis::LeftX).clear();
  leans(eng::PadAxis::LeftY).clear();
}
