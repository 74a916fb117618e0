// The game pads SDL knows as game controllers (any pad in its controller database), numbered
// from 1 as they are plugged in, and the virtual pads a script or a test plugs in through
// SDL's virtual joystick. In a window every pad that is or gets plugged in is opened;
// headless only virtual pads count, so a pad lying on the desk cannot change a scripted run.
#pragma once

#include <string>
#include <vector>

#include "engine/PadListener.h"

union SDL_Event;

namespace eng {

class EventDispatcher;

class Gamepads {
 public:
  /// Pads are numbered from 1; this is no pad.
  static constexpr int kNoPad = 0;

  /// In a window, starts SDL's controller support and opens the pads plugged in (their
  /// arrival is reported with the first events). Headless, nothing until a virtual pad is
  /// attached. False, with a log line, when SDL cannot start it (the game plays on without).
  static bool start(bool headless);
  /// Closes every pad (virtual ones are unplugged) and stops SDL's controller support.
  static void stop();

  /// Turns one of SDL's controller events into the dispatcher's pad events: plugged in,
  /// unplugged (told before the pad lets go of what it held), a button, a stick or a trigger.
  /// Other events are left alone; returns whether the event was a pad's.
  static bool handleEvent(const SDL_Event& event, EventDispatcher& dispatcher);
  /// Headless: takes SDL's pad events only from its queue and hands them on.
  static void pumpPadEvents(EventDispatcher& dispatcher);

  /// The numbers of the pads plugged in, lowest first.
  static std::vector<int> connected();
  /// The pad's name as SDL gives it, or "" when no such pad is plugged in.
  static std::string nameOf(int pad);

  // --- virtual pads (scripts and tests) ---------------------------------------------------
  /// Plugs in a virtual pad with every button and axis of the controller layout and opens it
  /// at once; returns its number, or kNoPad (with a log line) when SDL cannot make one.
  static int attachVirtual();
  /// Unplugs a virtual pad; its removal arrives with the next events. False when `pad` is
  /// not a virtual pad that is plugged in.
  static bool detachVirtual(int pad);
  /// Sets a virtual pad's button or axis (sticks -1..1, y upwards; triggers 0..1); SDL reports
  /// the change with the next events. False when `pad` is not a plugged-in virtual pad.
  static bool setVirtualButton(int pad, PadButton button, bool down);
  static bool setVirtualAxis(int pad, PadAxis axis, float value);
  /// The name SDL gives every virtual pad made here.
  static const char* virtualName() { return "Brimzel virtual pad"; }
};

}  // namespace eng
