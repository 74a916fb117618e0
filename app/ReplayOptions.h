// The launcher's options for watching matches again: the body hash, replays and the levels of
// a demo match (--scene demo).
#pragma once

#include <string>

struct ReplayOptions {
  /// --hash: log the hash of every body's position after every physics step of the run.
  bool printHash = false;
  /// --replay FILE: play a match record back.
  std::string replayFile;
  /// --level A,B (for --scene demo): side 1 at level A, side 2 at level B (0 easy .. 2 hard).
  bool hasLevelPair = false;
  int level1 = 1;
  int level2 = 1;
  /// --demo-matches N (for --scene demo): N demo matches one after the other.
  int demoMatches = 1;
  bool hasDemoMatches = false;

  /// Whether `option` is one of these.
  static bool isOption(const std::string& option);
  /// Reads `option` (argv[i]) and its value (advancing i); false with `error` on a bad value.
  bool parse(int argc, char** argv, int& i, std::string& error);
  /// Reads "A,B" of --level; false with `error` when either is not easy, normal or hard.
  bool parseLevelPair(const std::string& value, std::string& error);
};
