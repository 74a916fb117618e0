// The desktop launcher's command line.
#pragma once

#include <string>

#include "NetworkOptions.h"
#include "ReplayOptions.h"

struct LaunchOptions {
  bool headless = false;
  std::string scriptFile;
  bool hasSeed = false;
  unsigned int seed = 0;
  int windowWidth = 1200;
  int windowHeight = 720;
  /// True when --window was given (it then wins over the size the window had last time).
  bool hasWindowSize = false;
  std::string language;
  std::string dataDir;
  std::string logFile;
  std::string assetsDir;
  long frames = 0;
  /// --fps: frames a second (the window's pace; headless, each frame is 1 / fps s of game time).
  int framesPerSecond = 60;
  /// --scene: the registered scene to start in ("" for the splash, as a player starts).
  std::string scene;
  /// Quick start straight into a match: "", "two-player" or "computer".
  std::string match;
  /// Level of the computer for --match computer: 0 easy, 1 normal, 2 hard, 3 expert.
  int level = 1;
  /// --hash, --replay, --demo.
  ReplayOptions replay;
  /// --host, --join, --server and the network match's knobs.
  NetworkOptions network;
  bool help = false;
  bool version = false;

  /// Parses argv; on a bad option or value returns false with `error` set. Scene names are
  /// checked by the launcher against the registry.
  bool parse(int argc, char** argv, std::string& error);
  /// The options that only make sense together, once parsed: false with `error` set for
  /// --scene with --match, --replay with either, or --level A,B or --demo-matches without
  /// --scene demo.
  bool validate(std::string& error) const;
  /// The options, one or two lines each: the one source of what --help shows.
  static const char* usage();
  /// What --help prints: usage() and every registered scene with a line on what it shows.
  static std::string helpText();
};
