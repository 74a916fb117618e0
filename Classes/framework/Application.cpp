/*
 * Holds the single root scene and moves the run from the splash screen to the menu. The instance
 * is made on first use, startApp sets up input and language before the first screen is made, and
 * finishSplash swaps screens.
 */
#include "framework/Application.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "framework/BaseScreen.h"
#include "framework/FocusInput.h"
#include "resources/Res.h"

namespace app {

Application* Application::instance = nullptr;

Application* Application::getInstance() {
  if (!instance) {
    instance = new Application();
    // The pointer is set before init, so a getInstance call made during it finds this object.
    instance->init();
  }
  return instance;
}

void Application::destroyInstance() {
  if (!instance) return;
  FocusInput::uninstall();
  Application* old = instance;
  instance = nullptr;
  old->release();
}

void Application::startApp(const FirstScreen& firstScreen) {
  // Keys and pads reach every button the mouse does.
  FocusInput::install();
  std::string code = eng::Director::getInstance()->getCurrentLanguageCode();
  Res::initRes(Res::languageArgument(code));
  BaseScreen* first = firstScreen ? firstScreen() : nullptr;
  if (!first) return;
  first->createAni();
  switchScreen(first);
}

void Application::finishSplash(BaseScreen* next) {
  finishCurrentScreen();
  if (!next) return;
  next->createAni();
  switchScreen(next);
}

void Application::tick(float dt) { ApplicationManager::tick(dt); }

bool Application::startMenuMusic() {
  // Anything but -1 means the music already runs, so returning to a menu does not restart it.
  if (mMenuMusicState != -1) return false;
  eng::Audio::stopAll();
  eng::Audio::play(Res::getSound(Snd::MenuSound), true, 1.0f);
  mMenuMusicState = 0;
  return true;
}

}  // namespace app
