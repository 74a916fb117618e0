#include "QuickStart.h"

#include <vector>

#include "engine/Log.h"
#include "framework/Application.h"
#include "match/PlayWithComScreen.h"
#include "menus/BaseFormationScreen.h"
#include "menus/SplashScreen.h"
#include "match/PlayWithPlayerScreen.h"
#include "resources/Res.h"

namespace {

// Formation 0 of each side, discs 0..4 and 5..9.
const std::vector<eng::Vec2> kLineUp1 = BaseFormationScreen::lineUpOf(1, 0);
const std::vector<eng::Vec2> kLineUp2 = BaseFormationScreen::lineUpOf(2, 0);

/// The match goes over the main menu, so leaving it lands where a player would be.
void pushOverTheMenu(BaseScreen* match) {
  app::Application* application = app::Application::getInstance();
  if (dynamic_cast<SplashScreen*>(application->getCurrentScreen())) application->finishSplash();
  application->switchScreenWithAni(match);
}

bool startTwoPlayer() {
  // The first two sides of the avatars table, as the team selection offers them by default.
  BaseScreen* match = PlayWithPlayerScreen::create(kLineUp1, kLineUp2, Res::getImgAvatar(Team::Side1Start),
                                                   Res::getImgAvatar(Team::Side2Start));
  if (!match) return false;
  pushOverTheMenu(match);
  return true;
}

bool startComputer(int level) {
  const Level chosen = level <= 0 ? Easy : level == 1 ? Normal : Hard;
  BaseScreen* match =
      PlayWithComScreen::create(kLineUp1, kLineUp2, Res::getImgAvatar(Team::Side1Start),
                                Res::getImgAvatar(Team::Side2Start), chosen);
  if (!match) return false;
  pushOverTheMenu(match);
  return true;
}

}  // namespace

bool QuickStart::start(const std::string& kind, int level) {
  if (kind == "two-player") return startTwoPlayer();
  if (kind == "computer") return startComputer(level);
  eng::log("quick start %s is not available yet", kind.c_str());
  return false;
}
