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
#include "SceneRegistry.h"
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
#include "menus/SplashScreen.h"

#ifndef BRIMZEL_ASSETS_DIR
#define BRIMZEL_ASSETS_DIR "assets"
#endif

extern const char* const kBrimzelVersion;

namespace {

/// The options, then every scene --scene takes.
void printUsage(std::FILE* to) {
  std::fprintf(to, "%s%s\nscenes (--scene NAME):\n%s", LaunchOptions::usage(), ReplayOptions::usage(),
               SceneRegistry::describe().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::fprintf(stderr, "brimzel: %s\n", error.c_str());
    printUsage(stderr);
    return 2;
  }
  if (options.help) {
    printUsage(stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brimzel %s\n", kBrimzelVersion);
    return 0;
  }
  const SceneRegistry::Scene* scene = QuickStart::sceneOf(options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "brimzel: %s\n", error.c_str());
    printUsage(stderr);
    return 2;
  }
  ScriptRunner script;
  if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
    std::fprintf(stderr, "brimzel: %s\n", error.c_str());
    return 2;
  }
  MatchRecord record;
  if (!options.replay.replayFile.empty()) {
    if (scene) {
      std::fprintf(stderr, "brimzel: --replay plays its own match: no --scene or --match with it\n");
      return 2;
    }
    if (!MatchRecord::load(options.replay.replayFile, record, error)) {
      std::fprintf(stderr, "brimzel: %s\n", error.c_str());
      return 2;
    }
    if (!record.canBePlayedBack()) {
      std::fprintf(stderr, "brimzel: %s: a %s match cannot be played back (it depends on the stored season)\n",
                   options.replay.replayFile.c_str(), record.kind.c_str());
      return 2;
    }
  }
  const bool demo = scene && scene->name == "demo";
  if ((options.replay.hasLevelPair || options.replay.hasDemoMatches) && !demo) {
    std::fprintf(stderr, "brimzel: --level A,B and --demo-matches are for --scene demo\n");
    return 2;
  }
  if (demo) {
    const int a = options.replay.hasLevelPair ? options.replay.level1 : options.level;
    const int b = options.replay.hasLevelPair ? options.replay.level2 : options.level;
    DemoRunner::setLevels(static_cast<Level>(a), static_cast<Level>(b));
  }
  if (!options.logFile.empty() && !eng::setLogFile(options.logFile)) {
    std::fprintf(stderr, "brimzel: cannot write the log file %s\n", options.logFile.c_str());
    return 2;
  }
  eng::log("Brimzel %s%s", kBrimzelVersion, options.headless ? " (headless)" : "");

  eng::Files::setApplicationName("brimzel");  // names the default data folder
  eng::Files::setAssetsFolder(InstallLayout::assetsFolder(options.assetsDir, BRIMZEL_ASSETS_DIR));
  eng::log("assets: %s", eng::Files::assetsFolder().c_str());
  if (!options.dataDir.empty()) eng::Files::setWritableFolder(options.dataDir);
  eng::Store::getInstance()->open(options.dataDir);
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
  // The first frame opens the scene asked for, before the script's first commands run.
  bool sceneOpened = false;
  bool sceneFailed = false;
  const bool scripted = !options.scriptFile.empty();
  // A replay or a demo plays by itself; a script given with it still runs beside it.
  const bool endWhenDone = options.headless && !scripted;
  std::unique_ptr<ReplayPlayer> replayPlayer;
  std::unique_ptr<DemoRunner> demoRunner;
  if (!options.replay.replayFile.empty()) {
    replayPlayer = std::make_unique<ReplayPlayer>(record, endWhenDone);
    // Records are made on the frame clock: the window replays on it too, to the last bit.
    director->setFixedClock(true);
  }
  if (scene && scene->name == "demo") {
    demoRunner = std::make_unique<DemoRunner>(options.replay.demoMatches, endWhenDone);
  }
  director->setFrameHook([&](long, double time) {
    if (scene && !sceneOpened) {
      sceneOpened = true;
      sceneFailed = !QuickStart::open(*scene);
      if (sceneFailed) director->end();
    }
    if (replayPlayer) replayPlayer->onFrame();
    if (demoRunner) demoRunner->onFrame();
    if (scripted) script.onFrame(time);
  });

  AppLauncher launcher(&SplashScreen::create);
  int status = launcher.run();
  if (sceneFailed && status == 0) status = 1;
  if (replayPlayer && replayPlayer->differs() && status == 0) status = 1;
  if (demoRunner && demoRunner->stuck() + demoRunner->endless() > 0 && status == 0) status = 1;
  // They hold on to their match: let go of it while the screens still stand.
  replayPlayer.reset();
  demoRunner.reset();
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
