// The game's launch handler: fixes the canvas and the frame rate, makes the root scene the
// running one and starts the game; pauses and resumes everything around the background.
#pragma once

#include "engine/Application.h"

class AppLauncher : public eng::Application {
 public:
  static constexpr float kDesignWidth = 1200.0f;
  static constexpr float kDesignHeight = 720.0f;

  /// opensFirstScreen false: the launch chooses the language and runs the root scene with no
  /// screen on it (tests push the screens they look at).
  explicit AppLauncher(bool opensFirstScreen = true) : mOpensFirstScreen(opensFirstScreen) {}
  ~AppLauncher() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  bool mOpensFirstScreen;
};
