// Starts and stops the libraries under the engine: SDL (video only with a window), picture
// decoding, fonts, audio and game pads. Headless, no display, sound device or real pad is touched.
#pragma once

#include <string>

namespace eng {

class Platform {
 public:
  /// Returns false, with a log line, when SDL itself cannot start or, with a window, when there
  /// is no display to open it on: SDL would otherwise fall back to a window nobody sees, and
  /// the game would run invisibly until killed. With a window it also watches the display
  /// (DisplayLoss). Once started, a second call does nothing.
  static bool start(bool headless);
  /// Closes the fonts, the audio and SDL. start may follow again.
  static void stop();
  static bool isStarted();
  /// Why no window can be opened here, or "" when one can be tried: the environment names a
  /// display (DISPLAY, or WAYLAND_DISPLAY in a session with Wayland only), or SDL_VIDEODRIVER
  /// asks for a video driver by name.
  static std::string missingDisplay();
};

}  // namespace eng
