// The one root scene of the run: the screen manager plus the application-wide state that
// other screens read (the window's scale factors and whether the menu music plays).
#pragma once

#include "framework/ApplicationManager.h"

namespace app {

class Application : public ApplicationManager {
 public:
  static Application* getInstance();

  /// Chooses the language tables and shows the splash screen (once, at start-up).
  void startApp();
  /// Closes the splash screen and shows the main menu (once, by the splash screen).
  void finishSplash();
  void tick(float dt) override;

  /// Window width / 1200 and window height / 720, written once at start-up.
  float mScale[2] = {1.0f, 1.0f};
  /// -1: the menu music is not playing; 0: it is.
  int mMenuMusicState = -1;
  /// Starts the menu music from its beginning, on a loop, unless it plays already; true when
  /// it was started now.
  bool startMenuMusic();

  static Application* instance;

  /// Forgets the singleton (tests start each case from a fresh root scene).
  static void destroyInstance();

 private:
  Application() = default;
};

}  // namespace app
