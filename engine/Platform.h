// Starts and stops the libraries under the engine: SDL (video only with a window), picture
// decoding, fonts and audio. Headless, no display or sound device is touched.
#pragma once

namespace eng {

class Platform {
 public:
  /// Returns false (with a log line) when SDL itself cannot start.
  static bool start(bool headless);
  static void stop();
  static bool isStarted();
};

}  // namespace eng
