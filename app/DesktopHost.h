// The desktop stand-in for the phone's host activity: registers the methods the game calls
// through the host bridge (advertisements and sharing) and carries them out on the desktop.
#pragma once

class DesktopHost {
 public:
  /// Registers every method of the host activity class with the host bridge.
  static void install(bool headless);
};
