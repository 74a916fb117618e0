// Starts the run straight in a registered scene (--scene NAME, or --match as its alias), and
// makes the matches those scenes start: the first two sides of the avatars table, formation 0.
#pragma once

#include <string>

#include "SceneRegistry.h"
#include "match/Level.h"

class BaseScreen;
struct LaunchOptions;

class QuickStart {
 public:
  /// The scene the options ask for: --scene NAME, or --match two-player ("two-player") or
  /// --match computer with its --level ("computer-easy", "computer-normal", "computer-hard").
  /// Null with `error` empty when none is asked for; null with `error` set for an unknown
  /// scene (the message lists the scenes). --scene wins over --match (LaunchOptions::validate
  /// refuses the two together).
  static const SceneRegistry::Scene* sceneOf(const LaunchOptions& options, std::string& error);
  /// Prepares and opens the scene (called on the first frame) and logs "scene NAME". False,
  /// with a line in the log, when it cannot be prepared or opened.
  static bool open(const SceneRegistry::Scene& scene);

  /// A two-player match with the default sides and line-ups (auto-released), or null.
  static BaseScreen* twoPlayerMatch();
  /// A quick match against the computer at `level` with the default sides and line-ups.
  static BaseScreen* computerMatch(Level level);
};
