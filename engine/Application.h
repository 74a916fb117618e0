// What the game implements to be started by the engine: launch, background and foreground.
#pragma once

namespace eng {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  /// Asked before the window exists: set the drawing-context attributes here.
  virtual void initGLContextAttrs() {}
  /// Once, when the engine has started. Return false to quit.
  virtual bool applicationDidFinishLaunching() = 0;
  /// The window was minimised or lost the focus.
  virtual void applicationDidEnterBackground() = 0;
  /// The window came back.
  virtual void applicationWillEnterForeground() = 0;

  /// Starts the engine and runs the frame loop until the game ends; returns the exit status.
  int run();

 private:
  static Application* sInstance;
};

}  // namespace eng
