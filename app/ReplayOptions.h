// The launcher's options for watching matches again: the body hash, replays and demo matches.
#pragma once

#include <string>

struct ReplayOptions {
  /// --hash: log the hash of every body's position after every physics step of the run.
  bool printHash = false;
  /// --replay FILE: play a match record back.
  std::string replayFile;
  /// --demo A,B: the computer against the computer, side 1 at level A, side 2 at level B.
  bool demo = false;
  int demoLevel1 = 1;
  int demoLevel2 = 1;
  /// --demo-matches N: demo matches played one after the other (a soak run).
  int demoMatches = 1;

  /// Whether `option` is one of these.
  static bool isOption(const std::string& option);
  /// Reads `option` (argv[i]) and its value (advancing i); false with `error` on a bad value.
  bool parse(int argc, char** argv, int& i, std::string& error);
  /// The usage lines of these options.
  static const char* usage();
};
