/*
 * Registers the application with the director before its launch callbacks run, and unregisters it
 * after the main loop or a failed launch.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace eng {

Application* Application::sInstance = nullptr;

Application::Application() { sInstance = this; }

Application::~Application() {
  detach();
  // An application constructed later has taken the slot and keeps it.
  if (sInstance == this) sInstance = nullptr;
}

Application* Application::getInstance() { return sInstance; }

bool Application::launch() {
  Director::getInstance()->setApplication(this);
  initGLContextAttrs();
  return applicationDidFinishLaunching();
}

void Application::detach() {
  Director* director = Director::getInstance();
  // Leaves another application's registration alone, so the destructor can repeat the call run()
  // already made.
  if (director->getApplication() == this) director->setApplication(nullptr);
}

int Application::run() {
  const bool launched = launch();
  if (launched) Director::getInstance()->mainLoop();
  detach();
  return launched ? 0 : 1;
}

}  // namespace eng
