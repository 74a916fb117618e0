#include "LeagueScenes.h"

#include "competition/ComputerType.h"
#include "competition/LeagueScenario.h"
#include "competition/PremierLeagueListScoreScreen.h"
#include "competition/PremierLeagueScreen.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "engine/Store.h"
#include "framework/Application.h"
#include "menus/FormationScreen.h"

namespace {

constexpr uint32_t kSceneSeed = 2016;  // the same draw and results every time

app::Application* manager() { return app::Application::getInstance(); }

/// Pushed at once, without the slide: a screen a player would have passed on the way.
template <typename T>
T* passed(T* screen) {
  if (!screen) return nullptr;
  screen->createAni();
  manager()->switchScreen(screen);
  return screen;
}

}  // namespace

bool LeagueScenes::prepareSeason(int matchdays) { return LeagueScenario::write(matchdays, kSceneSeed, 0); }

bool LeagueScenes::prepareNoSeason() { return SeasonStore::commitLeagueReset(); }

bool LeagueScenes::openSetUp() {
  BaseScreen* screen = TableViewListClubScreen::create(ComputerType::League);
  if (!screen) return false;
  manager()->switchScreenWithAni(screen);
  return true;
}

bool LeagueScenes::openStandings() {
  if (!SeasonStore::leagueSeasonReady()) return false;
  BaseScreen* screen = PremierLeagueListScoreScreen::create();
  if (!screen) return false;
  manager()->switchScreenWithAni(screen);
  return true;
}

bool LeagueScenes::openLineUp() {
  if (!SeasonStore::leagueSeasonReady() || !passed(PremierLeagueListScoreScreen::create())) return false;
  BaseScreen* screen = FormationScreen::create(ComputerType::League);
  if (!screen) return false;
  manager()->switchScreenWithAni(screen);
  return true;
}

bool LeagueScenes::openMatch() {
  if (!SeasonStore::leagueSeasonReady() || !passed(PremierLeagueListScoreScreen::create())) return false;
  FormationScreen* lineUp = passed(FormationScreen::create(ComputerType::League));
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  return PremierLeagueScreen::getInstance() != nullptr;
}
