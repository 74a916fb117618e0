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

  /// Hands the engine to this application (the director sends it the background and the
  /// foreground from now on), asks for the drawing context and calls the launch callback.
  /// False when the launch failed.
  bool launch();
  /// The director no longer calls this application (at the end of the run).
  void detach();
  /// Launches, runs the frame loop until the game ends and detaches; returns the exit status
  /// (1 when the launch failed).
  int run();

 private:
  static Application* sInstance;
};

}  // namespace eng
