/*
 * Brings the game up in a fixed order: window, canvas size, root scene, first screen, then the
 * scale factors. Going to the background stops both the animation and the sound, and coming back
 * starts them again.
 */
#include "framework/AppLauncher.h"

#include <utility>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Window.h"

AppLauncher::AppLauncher(app::Application::FirstScreen firstScreen) : mFirstScreen(std::move(firstScreen)) {}

AppLauncher::~AppLauncher() = default;

void AppLauncher::initGLContextAttrs() {
  eng::ContextAttributes attributes;
  attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  eng::Window::setContextAttributes(attributes);
}

bool AppLauncher::applicationDidFinishLaunching() {
  eng::Director* director = eng::Director::getInstance();
  // A window set earlier is kept; failing to make one ends the launch.
  if (!director->getWindow()) {
    eng::Window* window = eng::Window::create("Brimzel");
    if (!window) return false;
    director->setWindow(window);
  }
  director->setDisplayStats(false);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
  director->setAnimationInterval(1.0 / 60.0);
  app::Application* application = app::Application::getInstance();
  director->runWithScene(application);
  application->startApp(mFirstScreen);
  // Read once the design size is set: a window 1800 wide on the 1200 canvas gives 1.5.
  application->mScale[0] = director->getScaleX();
  application->mScale[1] = director->getScaleY();
  return true;
}

void AppLauncher::applicationDidEnterBackground() {
  eng::Director::getInstance()->stopAnimation();
  eng::Audio::pauseAll();
}

void AppLauncher::applicationWillEnterForeground() {
  eng::Director::getInstance()->startAnimation();
  eng::Audio::resumeAll();
}
