// The game's launch handler: fixes the canvas and the frame rate, makes the root scene the
// running one and starts the game on the first screen it was given; pauses and resumes
// everything around the background.
#pragma once

#include "engine/Application.h"
#include "framework/Application.h"

class AppLauncher : public eng::Application {
 public:
  static constexpr float kDesignWidth = 1200.0f;
  static constexpr float kDesignHeight = 720.0f;

  /// `firstScreen` makes the screen the game opens with (the splash screen), once the language
  /// is chosen.
  explicit AppLauncher(app::Application::FirstScreen firstScreen);
  ~AppLauncher() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  app::Application::FirstScreen mFirstScreen;
};
