// The desktop launcher: reads the options, prepares the engine (window or headless, assets,
// stored settings, log, random seed, script) and runs the game.
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "DesktopHost.h"
#include "InstallLayout.h"
#include "LaunchOptions.h"
#include "MatchDrivers.h"
#include "QuickStart.h"
#include "ScriptRunner.h"
#include "engine/Audio.h"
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
#include "match/BodyHash.h"
#include "match/MatchRecord.h"

#ifndef BRIMZEL_ASSETS_DIR
#define BRIMZEL_ASSETS_DIR "assets"
#endif

extern const char* const kBrimzelVersion;

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::fprintf(stderr, "brimzel: %s\n%s", error.c_str(), LaunchOptions::fullUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(LaunchOptions::fullUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brimzel %s\n", kBrimzelVersion);
    return 0;
  }
  ScriptRunner script;
  if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
    std::fprintf(stderr, "brimzel: %s\n", error.c_str());
    return 2;
  }
  MatchRecord record;
  if (!options.replay.replayFile.empty()) {
    if (!options.match.empty() || options.replay.demo) {
      std::fprintf(stderr, "brimzel: --replay plays its own match: no --match or --demo with it\n");
      return 2;
    }
    if (!MatchRecord::load(options.replay.replayFile, record, error)) {
      std::fprintf(stderr, "brimzel: %s\n", error.c_str());
      return 2;
    }
  }
  if (options.replay.demo && !options.match.empty()) {
    std::fprintf(stderr, "brimzel: --demo plays its own match: no --match with it\n");
    return 2;
  }
  if (!options.logFile.empty() && !eng::setLogFile(options.logFile)) {
    std::fprintf(stderr, "brimzel: cannot write the log file %s\n", options.logFile.c_str());
    return 2;
  }
  eng::log("Brimzel %s%s", kBrimzelVersion, options.headless ? " (headless)" : "");

  eng::Files::setAssetsFolder(InstallLayout::assetsFolder(options.assetsDir, BRIMZEL_ASSETS_DIR));
  eng::log("assets: %s", eng::Files::assetsFolder().c_str());
  if (!options.dataDir.empty()) eng::Files::setWritableFolder(options.dataDir);
  eng::Store::getInstance()->open(options.dataDir.empty() ? eng::Store::defaultFolder() : options.dataDir);
  if (options.hasSeed) eng::Random::seed(options.seed);

  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(options.headless);
  director->setDrawOnlyForCaptures(options.headless);
  director->setPreferredWindowSize(options.windowWidth, options.windowHeight);
  // The player's stored options; the command line wins where it says something.
  const GameOptions stored = GameOptions::load();
  director->setLanguageOverride(options.language.empty() ? stored.languageCode() : options.language);
  stored.applySound();
  if (!options.headless) {
    if (!options.hasWindowSize && stored.windowWidth > 0) {
      director->setPreferredWindowSize(stored.windowWidth, stored.windowHeight);
    }
    director->setStartFullscreen(stored.fullScreen);
    director->setWindowChangeHook(
        [](int width, int height, bool fullScreen) { GameOptions::saveWindow(width, height, fullScreen); });
  }
  director->setMaxFrames(options.frames);
  if (!eng::Platform::start(options.headless)) return 1;
  eng::HostBridge::setLogCalls(options.headless);
  DesktopHost::install(options.headless);
  if (!options.scriptFile.empty()) {
    director->setFrameHook([&script](long, double time) { script.onFrame(time); });
  }

  AppLauncher launcher;
  bool quickStarted = false;
  if (!options.match.empty()) {
    director->setFrameHook([&](long frame, double time) {
      if (!quickStarted) {
        quickStarted = true;
        QuickStart::start(options.match, options.level);
      }
      if (!options.scriptFile.empty()) script.onFrame(time);
    });
  }
  // A replay or demo plays by itself; a script given with it still runs beside it.
  const ReplayOptions& replay = options.replay;
  const bool endWhenDone = options.headless && options.scriptFile.empty();
  std::unique_ptr<ReplayPlayer> replayPlayer;
  std::unique_ptr<DemoRunner> demoRunner;
  if (!replay.replayFile.empty()) {
    replayPlayer = std::make_unique<ReplayPlayer>(record, endWhenDone);
    // Records are made on the frame clock: the window replays on it too, to the last bit.
    director->setFixedClock(true);
  }
  if (replay.demo) {
    demoRunner = std::make_unique<DemoRunner>(static_cast<Level>(replay.demoLevel1),
                                              static_cast<Level>(replay.demoLevel2), replay.demoMatches, endWhenDone);
  }
  if (replayPlayer || demoRunner) {
    director->setFrameHook([&](long, double time) {
      if (replayPlayer) replayPlayer->onFrame();
      if (demoRunner) demoRunner->onFrame();
      if (!options.scriptFile.empty()) script.onFrame(time);
    });
  }
  int status = launcher.run();
  if (replayPlayer && replayPlayer->differs() && status == 0) status = 1;
  if (demoRunner && demoRunner->stuck() + demoRunner->endless() > 0 && status == 0) status = 1;
  const long frames = director->getFrameCount();
  // Take the screens down in order (a match joins its sound worker) before the libraries stop.
  director->reset();
  app::Application::destroyInstance();
  eng::AutoreleasePool::getInstance()->drain();
  eng::Store::getInstance()->flush();
  if (options.replay.printHash) {
    eng::log("hash %016" PRIx64 " after %ld steps", BodyHash::run().value(), BodyHash::run().steps());
  }
  eng::log("exit %d after %ld frames", status, frames);
  eng::Platform::stop();
  return status;
}
