#include "GameRun.h"

#include <cinttypes>
#include <cstdio>

#include "InstallLayout.h"
#include "MatchDrivers.h"
#include "QuickStart.h"
#include "SceneSteps.h"
#include "engine/Director.h"
#include "engine/DisplayLoss.h"
#include "engine/Log.h"
#include "network/NetworkMatch.h"
#include "network/RoomStore.h"
#include "resources/Res.h"
#include "match/BodyHash.h"

#ifndef BRIMZEL_ASSETS_DIR
#define BRIMZEL_ASSETS_DIR "assets"
#endif

extern const char* const kBrimzelVersion;

GameRun::GameRun() = default;
GameRun::~GameRun() = default;

int GameRun::prepare(int argc, char** argv) {
  std::string error;
  if (!mOptions.parse(argc, argv, error)) return refuse(error, true);
  if (mOptions.help) {
    std::fputs(LaunchOptions::helpText().c_str(), stdout);
    return 0;
  }
  if (mOptions.version) {
    std::printf("brimzel %s\n", kBrimzelVersion);
    return 0;
  }
  if (!mOptions.validate(error)) return refuse(error, true);
  mScene = QuickStart::sceneOf(mOptions, error);
  if (!error.empty()) return refuse(error, true);
  if (!mOptions.scriptFile.empty() && !mScript.load(mOptions.scriptFile, error)) return refuse(error, false);
  if (!loadRecord(error)) return refuse(error, false);
  std::string why;
  if (!mOptions.logFile.empty() && !eng::setLogFile(mOptions.logFile, &why)) {
    return refuse("cannot write the log file " + mOptions.logFile + ": it " + why, false);
  }
  return kGoOn;
}

int GameRun::refuse(const std::string& error, bool showUsage) const {
  std::fprintf(stderr, "brimzel: %s\n", error.c_str());
  if (showUsage) std::fputs(LaunchOptions::helpText().c_str(), stderr);
  return 2;
}

bool GameRun::loadRecord(std::string& error) {
  const std::string& file = mOptions.replay.replayFile;
  if (file.empty()) return true;
  if (!MatchRecord::load(file, mRecord, error)) return false;
  const std::string refusal = mRecord.playBackRefusal();
  if (!refusal.empty()) {
    error = file + ": " + refusal;
    return false;
  }
  return true;
}

bool GameRun::start() {
  eng::log("Brimzel %s%s", kBrimzelVersion, mOptions.headless ? " (headless)" : "");
  // A lost display ends the run at once; the log still gets its last line.
  eng::DisplayLoss::setLastWords([](int status) { logExit(status, eng::Director::getInstance()->getFrameCount()); });
  const GameSession::Settings settings = sessionSettings();
  eng::log("assets: %s", settings.assetsFolder.c_str());
  if (!mSession.start(settings)) return false;
  if (!startNetwork()) return false;
  startDrivers();
  return true;
}

GameSession::Settings GameRun::sessionSettings() const {
  GameSession::Settings settings;
  settings.headless = mOptions.headless;
  settings.width = mOptions.windowWidth;
  settings.height = mOptions.windowHeight;
  settings.sizeGiven = mOptions.hasWindowSize;
  settings.maxFrames = mOptions.frames;
  settings.frameTime = 1.0 / mOptions.framesPerSecond;
  settings.assetsFolder = InstallLayout::assetsFolder(mOptions.assetsDir, BRIMZEL_ASSETS_DIR);
  settings.applicationName = "brimzel";  // names the default data folder
  settings.dataDir = mOptions.dataDir;
  settings.language = mOptions.language;
  settings.hasSeed = mOptions.hasSeed;
  settings.seed = mOptions.seed;
  return settings;
}

void GameRun::startDrivers() {
  eng::Director* director = eng::Director::getInstance();
  // A replay or a demo plays by itself; a script given with it still runs beside it.
  const bool endWhenDone = mOptions.headless && mOptions.scriptFile.empty();
  if (!mOptions.replay.replayFile.empty()) {
    mReplayPlayer = std::make_unique<ReplayPlayer>(mRecord, endWhenDone);
    // The match is the same at any pace; a window replay runs a frame a tick all the same, so
    // that what it shows at a time is what the headless run showed then.
    director->setFixedClock(true);
  }
  if (mScene && mScene->name == "demo") {
    const ReplayOptions& replay = mOptions.replay;
    const int level1 = replay.hasLevelPair ? replay.level1 : mOptions.level;
    const int level2 = replay.hasLevelPair ? replay.level2 : mOptions.level;
    DemoRunner::setLevels(static_cast<Level>(level1), static_cast<Level>(level2));
    mDemoRunner = std::make_unique<DemoRunner>(replay.demoMatches, endWhenDone);
  }
  director->setFrameHook([this](long, double time) { onFrame(time); });
}

bool GameRun::startNetwork() {
  const NetworkOptions& options = mOptions.network;
  if (!options.server.empty()) NetworkSettings::useRelay(options.server);
  // A game closed mid-match finds its open room in the store and takes its seat again.
  const bool resume = !options.active() && !OpenRoom::load().empty() && mOptions.replay.replayFile.empty() &&
                      mOptions.scene.empty() && mOptions.match.empty();
  if (!options.active() && !resume) return true;
  const int team = options.team >= 0 ? options.team : (options.host ? 0 : 1);
  NetworkSettings settings = options.settings(Res::getImgAvatar(team));
  settings.hasSeed = mOptions.hasSeed;  // --seed: the host's match is the same every run
  settings.seed = mOptions.seed;
  mNetwork = std::make_unique<NetworkMatch>(settings);
  std::string error;
  if (mNetwork->start(error)) return true;
  eng::log("network: cannot start: %s", error.c_str());
  mNetwork.reset();
  return false;
}

void GameRun::onFrame(double time) {
  // The first frame opens the scene asked for, before the script's first commands run.
  if (mScene && !mSceneOpened) {
    mSceneOpened = true;
    mSceneFailed = !QuickStart::open(*mScene);
    if (mSceneFailed) eng::Director::getInstance()->end();
  }
  if (mReplayPlayer) mReplayPlayer->onFrame();
  if (mDemoRunner) mDemoRunner->onFrame();
  if (mNetwork) {
    onNetworkFrame();
  } else if (NetworkMatch* match = NetworkMatch::current()) {
    match->onFrame();  // one started from the menus
  }
  if (!mOptions.scriptFile.empty()) mScript.onFrame(time);
}

void GameRun::onNetworkFrame() {
  // The match comes in over the main menu, as every match does.
  if (!mNetworkMenuUp) mNetworkMenuUp = SceneSteps::menuControlsOff() != nullptr;
  mNetwork->onFrame();
  if (!mNetwork->over()) return;
  mNetworkFailed = mNetworkFailed || mNetwork->failed();
  const bool endWhenDone = mOptions.headless && mOptions.scriptFile.empty();
  if (endWhenDone) eng::Director::getInstance()->end();
}

int GameRun::play() {
  mSession.run();
  const bool replayDiffers = mReplayPlayer && mReplayPlayer->differs();
  const bool demoFailed = mDemoRunner && mDemoRunner->stuck() + mDemoRunner->endless() > 0;
  return mSceneFailed || replayDiffers || demoFailed || mNetworkFailed ? 1 : 0;
}

int GameRun::stop(int status) {
  // They hold on to their match: let go of it while the screens still stand.
  mReplayPlayer.reset();
  mDemoRunner.reset();
  mNetwork.reset();
  const long frames = eng::Director::getInstance()->getFrameCount();
  mSession.stop();
  if (mOptions.replay.printHash) {
    eng::log("hash %016" PRIx64 " after %ld steps", BodyHash::run().value(), BodyHash::run().steps());
  }
  logExit(status, frames);
  return status;
}

void GameRun::logExit(int status, long frames) { eng::log("exit %d after %ld frames", status, frames); }
