#include "QuickStart.h"

#include <vector>

#include "LaunchOptions.h"
#include "engine/Log.h"
#include "match/MatchRecord.h"
#include "match/PlayWithComScreen.h"
#include "menus/BaseFormationScreen.h"
#include "match/PlayWithPlayerScreen.h"
#include "resources/Res.h"

namespace {

// Formation 0 of each side, discs 0..4 and 5..9 (read when a match is made, not while the
// program starts, so the order in which sources set up their tables does not matter).
std::vector<eng::Vec2> lineUp(int side) { return BaseFormationScreen::lineUpOf(side, 0); }

/// The scene --match stands for.
std::string aliasOf(const LaunchOptions& options) {
  if (options.match == "computer") {
    const int level = options.level < Easy || options.level > Expert ? Normal : options.level;
    return std::string("computer-") + MatchRecord::levelName(level);
  }
  return options.match;
}

}  // namespace

const SceneRegistry::Scene* QuickStart::sceneOf(const LaunchOptions& options, std::string& error) {
  error.clear();
  const std::string name = options.scene.empty() ? aliasOf(options) : options.scene;
  if (name.empty()) return nullptr;
  const SceneRegistry::Scene* scene = SceneRegistry::find(name);
  if (!scene) error = "unknown scene " + eng::quoted(name) + "; the scenes are: " + SceneRegistry::names();
  return scene;
}

bool QuickStart::open(const SceneRegistry::Scene& scene) {
  if (scene.prepare && !scene.prepare()) {
    eng::log("scene %s: its stored state could not be prepared", scene.name.c_str());
    return false;
  }
  if (!scene.open()) {
    eng::log("scene %s could not be opened", scene.name.c_str());
    return false;
  }
  eng::log("scene %s", scene.name.c_str());
  return true;
}

BaseScreen* QuickStart::twoPlayerMatch() {
  // The first two sides of the avatars table, as the team selection offers them by default.
  return PlayWithPlayerScreen::create(lineUp(1), lineUp(2), Res::getImgAvatar(Team::Side1Start),
                                      Res::getImgAvatar(Team::Side2Start));
}

BaseScreen* QuickStart::computerMatch(Level level) {
  return PlayWithComScreen::create(lineUp(1), lineUp(2), Res::getImgAvatar(Team::Side1Start),
                                   Res::getImgAvatar(Team::Side2Start), level);
}
