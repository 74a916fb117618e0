// Starts and stops the real game in this process, headless, through the program's own
// GameSession: the engine on a virtual clock, the generated assets, optionally a settings
// folder, and the game's root scene running with no screen on it (the tests push theirs).
// Shared by the test fixtures and the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "app/GameSession.h"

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

/// The session of this process (one at a time). Never destroyed: a program that ends without
/// `stop` is not taken down by an exit-time destructor.
inline std::unique_ptr<GameSession>& session() {
  static auto* current = new std::unique_ptr<GameSession>();
  return *current;
}

/// False when the platform cannot start.
inline bool start(const Settings& settings) {
  GameSession::Settings game;
  game.headless = true;
  game.width = settings.width;
  game.height = settings.height;
  game.frameTime = settings.frameTime;
  game.drawOnlyForCaptures = settings.drawOnlyForCaptures;
  game.assetsFolder = BRIMZEL_ASSETS_DIR;
  game.dataDir = settings.dataDir;
  game.language = "en";  // the English tables whatever the machine's locale
  game.opensFirstScreen = false;
  game.desktopHost = false;  // the tests that want the desktop's stand-ins install them
  session() = std::make_unique<GameSession>();
  return session()->start(game);
}

/// Takes the game down in the program's own order: the screens (a match joins its sound
/// worker), the root scene, the store (committed and closed) and the platform.
inline void stop() { session().reset(); }

}  // namespace headlessgame
