/*
 * Sets the engine up for one game, runs its frame loop and takes it down again. A start goes
 * through four steps whose order counts: the director and the folders, the stored options laid
 * over them, the platform, then the launcher. Either of the last two can fail, which ends the
 * start there. The steps mostly set engine singletons, not members, so a start resets the director
 * before it sets anything.
 */
#include "GameSession.h"

#include <algorithm>

#include "DesktopHost.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Store.h"
#include "framework/AppLauncher.h"
#include "framework/Application.h"
#include "framework/GameOptions.h"
#include "menus/SplashScreen.h"

GameSession::GameSession() = default;

GameSession::~GameSession() { stop(); }

// A session still running is stopped first. The active flag goes up before the first step, so that
// stop() also cleans up after a start that failed halfway; without a platform the launch is not
// tried.
bool GameSession::start(const Settings& settings) {
  stop();
  mActive = true;
  prepareEngine(settings);
  applyStoredOptions(settings);
  return startPlatform(settings) && launch(settings);
}

long GameSession::run() { return eng::Director::getInstance()->mainLoop(); }

// Clearing the flag first makes a second call do nothing, such as the destructor's after an
// explicit stop. The pool is drained once the application is gone, so that objects let go by the
// teardown are freed before the store and the platform close.
void GameSession::stop() {
  if (!mActive) return;
  mActive = false;
  eng::Director::getInstance()->reset();
  app::Application::destroyInstance();
  eng::AutoreleasePool::getInstance()->drain();
  mLauncher.reset();
  eng::Store::getInstance()->close();
  eng::Platform::stop();
}

void GameSession::prepareEngine(const Settings& settings) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  director->setHeadless(settings.headless);
  director->setDrawOnlyForCaptures(settings.headless && settings.drawOnlyForCaptures);
  // A width of 0 becomes 1 here, so the launch still has a picture to work with; launch() takes it
  // away afterwards in a headless run.
  director->setPreferredWindowSize(std::max(1, settings.width), std::max(1, settings.height));
  director->setMaxFrames(settings.maxFrames);
  director->setWindowIcon(kWindowIcon);
  if (!settings.applicationName.empty()) eng::Files::setApplicationName(settings.applicationName);
  eng::Files::setAssetsFolder(settings.assetsFolder);
  if (!settings.dataDir.empty()) {
    eng::Files::setWritableFolder(settings.dataDir);
    eng::Store::getInstance()->open(settings.dataDir);
  }
  if (settings.hasSeed) eng::Random::seed(settings.seed);
}

void GameSession::applyStoredOptions(const Settings& settings) {
  eng::Director* director = eng::Director::getInstance();
  // The player's stored options; what the settings ask for wins where they say something.
  const GameOptions stored = GameOptions::load();
  director->setLanguageOverride(settings.language.empty() ? stored.languageCode() : settings.language);
  stored.applySound();
  stored.applyCanvasFit();
  // A headless run never takes the stored window: its picture is the size it was asked for.
  if (settings.headless) return;
  // A stored width of 0 or less counts as no stored size and leaves the one prepareEngine() set.
  if (!settings.sizeGiven && stored.windowWidth > 0) {
    director->setPreferredWindowSize(stored.windowWidth, stored.windowHeight);
  }
  director->setStartFullscreen(stored.fullScreen);
  // The hook captures nothing, so it holds no pointer to this session and does not depend on its
  // lifetime.
  director->setWindowChangeHook(
      [](int width, int height, bool fullScreen) { GameOptions::saveWindow(width, height, fullScreen); });
}

bool GameSession::startPlatform(const Settings& settings) {
  if (!eng::Platform::start(settings.headless)) {
    if (!settings.headless) eng::log("no window can be opened here: --headless runs the game without one");
    return false;
  }
  if (settings.desktopHost) {
    eng::HostBridge::setLogCalls(settings.headless);
    DesktopHost::install(settings.headless);
  }
  return true;
}

bool GameSession::launch(const Settings& settings) {
  // Without a first screen the launch only chooses the language: tests push the screens they need.
  app::Application::FirstScreen first;
  if (settings.opensFirstScreen) first = &SplashScreen::create;
  mLauncher = std::make_unique<AppLauncher>(first);
  if (!mLauncher->launch()) return false;
  eng::Director* director = eng::Director::getInstance();
  director->setAnimationInterval(settings.frameTime);
  // The launch made a picture of one pixel: none at all is cheaper still.
  if (settings.headless && settings.width <= 0) director->setWindow(nullptr);
  return true;
}
