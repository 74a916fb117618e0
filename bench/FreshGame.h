// A headless game on a data folder of its own, made for one benchmark run and removed after it,
// so a benchmark's stored settings never meet a player's or another run's.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/HeadlessGame.h"

namespace bench {

/// Runs `body` in a headless game whose data folder is a new temporary one named from
/// `prefix`. Returns 0, or 1 when the folder or the game could not be made.
inline int inFreshGame(const std::string& prefix, const std::function<void()>& body) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return 1;
  headlessgame::Settings settings;
  settings.dataDir = pattern;
  if (!headlessgame::start(settings)) return 1;
  body();
  headlessgame::stop();
  std::filesystem::remove_all(pattern);
  return 0;
}

}  // namespace bench
