// Starts and stops the real game in this process, headless: the engine on a virtual clock,
// the generated assets, optionally a settings folder, and the game's root scene running.
// Shared by the test fixtures and the benchmarks.
#pragma once

#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "engine/Window.h"
#include "framework/Application.h"
#include "resources/Res.h"

namespace headlessgame {

struct Settings {
  /// The (invisible) picture in pixels; a width of 0 makes no picture at all.
  int width = 1200;
  int height = 720;
  /// Seconds of the virtual clock per frame.
  double frameTime = 1.0 / 60.0;
  /// Draw only the frames a screenshot wants (tests); benchmarks of drawing turn it off.
  bool drawOnlyForCaptures = true;
  /// Folder of the settings store and of written files; "" leaves them alone.
  std::string dataDir;
};

/// False when the platform cannot start.
inline bool start(const Settings& settings) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  director->setHeadless(true);
  director->setDrawOnlyForCaptures(settings.drawOnlyForCaptures);
  director->setPreferredWindowSize(std::max(1, settings.width), std::max(1, settings.height));
  if (!eng::Platform::start(true)) return false;
  eng::Files::setAssetsFolder(BRIMZEL_ASSETS_DIR);
  if (!settings.dataDir.empty()) {
    eng::Files::setWritableFolder(settings.dataDir);
    eng::Store::getInstance()->open(settings.dataDir);
  }
  director->setWindow(settings.width > 0 ? eng::Window::create("headless") : nullptr);
  director->setDesignResolutionSize(1200, 720);
  director->setAnimationInterval(settings.frameTime);
  Res::initRes(1);
  app::Application* application = app::Application::getInstance();
  director->runWithScene(application);
  application->mScale[0] = director->getScaleX();
  application->mScale[1] = director->getScaleY();
  application->mMenuMusicState = -1;
  return true;
}

/// Takes the screens down in order (a match joins its sound worker) and closes the store.
inline void stop() {
  eng::Director::getInstance()->reset();
  app::Application::destroyInstance();
  eng::AutoreleasePool::getInstance()->drain();
  eng::Audio::stopAll();
  eng::Store::getInstance()->close();
}

}  // namespace headlessgame
