// The one root scene of the run: the screen manager plus the application-wide state that
// other screens read (the window's scale factors and whether the menu music plays).
#pragma once

#include <functional>

#include "framework/ApplicationManager.h"

namespace app {

class Application : public ApplicationManager {
 public:
  static Application* getInstance();

  /// Makes the screen a run opens with (the launcher's: the splash screen).
  using FirstScreen = std::function<BaseScreen*()>;

  /// Chooses the language tables, then makes the first screen with `firstScreen` and shows it
  /// at once (once, at start-up; the screen is made after the language, whose texts it shows).
  void startApp(const FirstScreen& firstScreen);
  /// Closes the splash screen (the current one) and shows `next`, the main menu, at once in its
  /// place (once, by the splash screen).
  void finishSplash(BaseScreen* next);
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
