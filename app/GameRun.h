// One run of the program: reads the command line and the files it names (a script, a match
// record), starts a GameSession from them, drives what the run asks for on each frame (the
// scene to open, the replay, the demo, the script), and ends with the exit status and the log's
// last lines.
#pragma once

#include <memory>

#include "GameSession.h"
#include "LaunchOptions.h"
#include "SceneRegistry.h"
#include "ScriptRunner.h"
#include "match/MatchRecord.h"

class DemoRunner;
class NetworkMatch;
class ReplayPlayer;

class GameRun {
 public:
  /// What `prepare` returns when the game is to run.
  static constexpr int kGoOn = -1;

  GameRun();
  ~GameRun();

  /// Reads the options and the files they name. Prints the help or the version (returns 0),
  /// or why the command line is refused (returns 2; a bad option shows the usage too);
  /// kGoOn when the game is to run.
  int prepare(int argc, char** argv);
  /// Opens the log, starts the session and the drivers of the run. False when the game cannot
  /// start (the log says why); `stop` still follows.
  bool start();
  /// Frames until the game ends; returns the exit status: 1 when the scene asked for could
  /// not open, the replay was not the match recorded, or a demo match got stuck or never
  /// ended; else 0.
  int play();
  /// Takes the game down (the settings flushed), logs the body hash (--hash) and the exit
  /// line, and returns `status`.
  int stop(int status);

  /// The log's last line: "exit STATUS after FRAMES frames".
  static void logExit(int status, long frames);

 private:
  int refuse(const std::string& error, bool showUsage) const;
  bool loadRecord(std::string& error);
  GameSession::Settings sessionSettings() const;
  void startDrivers();
  /// --host or --join: the network match, started once the menu is up.
  bool startNetwork();
  void onNetworkFrame();
  void onFrame(double time);

  LaunchOptions mOptions;
  const SceneRegistry::Scene* mScene = nullptr;
  ScriptRunner mScript;
  MatchRecord mRecord;
  GameSession mSession;
  std::unique_ptr<ReplayPlayer> mReplayPlayer;
  std::unique_ptr<DemoRunner> mDemoRunner;
  std::unique_ptr<NetworkMatch> mNetwork;
  bool mNetworkFailed = false;
  bool mNetworkMenuUp = false;
  bool mSceneOpened = false;
  bool mSceneFailed = false;
};
