/*
 * Opens league screens on a chosen stored state. The prepare functions write or clear the season
 * in the store, and the open functions build screens that depend on it, so preparing comes first.
 * Screens a player would have gone through are handed to SceneSteps::passed before the next one is
 * created, which gives the order standings, line-up, match. A null screen or a season that is not
 * ready ends the open function with false.
 */
#include "LeagueScenes.h"

#include "app/SceneSteps.h"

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
  // The season test comes first, so with no season ready the || stops before the standings are
  // even created.
  if (!SeasonStore::leagueSeasonReady() || !SceneSteps::passed(PremierLeagueListScoreScreen::create())) return false;
  BaseScreen* screen = FormationScreen::create(ComputerType::League);
  if (!screen) return false;
  manager()->switchScreenWithAni(screen);
  return true;
}

bool LeagueScenes::openMatch() {
  if (!SeasonStore::leagueSeasonReady() || !SceneSteps::passed(PremierLeagueListScoreScreen::create())) return false;
  FormationScreen* lineUp = SceneSteps::passed(FormationScreen::create(ComputerType::League));
  // Without a next match there is nothing for Play to start, so this is tested before the click.
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  // btPlayClick's outcome is not read from the call itself: the scene counts as opened only if a
  // PremierLeagueScreen instance exists afterwards.
  return PremierLeagueScreen::getInstance() != nullptr;
}
