/*
 * Registers the latest constructed application as the instance and runs it through the director,
 * from launch until the main loop returns.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace eng {

Application* Application::sInstance = nullptr;

Application::Application() { sInstance = this; }

Application::~Application() {
  // A newer application may have taken over the pointer, which must then stay.
  if (sInstance == this) sInstance = nullptr;
}

Application* Application::getInstance() { return sInstance; }

int Application::run() {
  Director* director = Director::getInstance();
  director->setApplication(this);
  initGLContextAttrs();
  if (!applicationDidFinishLaunching()) return 1;
  director->mainLoop();
  director->setApplication(nullptr);
  return 0;
}

}  // namespace eng
