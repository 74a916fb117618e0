#include "LeagueScenes.h"

#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "competition/ComputerType.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "competition/league/PremierLeagueScreen.h"
#include "menus/FormationScreen.h"

namespace {

constexpr uint32_t kSceneSeed = 2016;  // the same draw and results every time

/// The menu with its controls off and the standings of the stored season passed on the way.
bool pastTheStandings() {
  return SceneSteps::menuControlsOff() && SeasonStore::leagueSeasonReady() &&
         SceneSteps::passed(PremierLeagueListScoreScreen::create());
}

}  // namespace

bool LeagueScenes::prepareSeason(int matchdays) { return LeagueScenario::write(matchdays, kSceneSeed, 0); }

bool LeagueScenes::prepareNoSeason() { return SeasonStore::commitLeagueReset(); }

bool LeagueScenes::openSetUp() {
  return SceneSteps::menuControlsOff() && SceneSteps::slideIn(TableViewListClubScreen::create(ComputerType::League));
}

bool LeagueScenes::openStandings() {
  return SceneSteps::menuControlsOff() && SeasonStore::leagueSeasonReady() &&
         SceneSteps::slideIn(PremierLeagueListScoreScreen::create());
}

bool LeagueScenes::openLineUp() {
  return pastTheStandings() && SceneSteps::slideIn(FormationScreen::create(ComputerType::League));
}

bool LeagueScenes::openMatch() {
  if (!pastTheStandings()) return false;
  FormationScreen* lineUp = SceneSteps::passed(FormationScreen::create(ComputerType::League));
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  return PremierLeagueScreen::getInstance() != nullptr;
}

namespace {

const bool kRegistered = SceneRegistry::addAll({
    {"league-set-up", "the start of a league season: the grid of the 20 clubs to pick from",
     "MenuScreen TableViewListClubScreen", &LeagueScenes::openSetUp, 1.0f, &LeagueScenes::prepareNoSeason},
    {"league-standings", "the league standings after matchday 12 (the user's club in red)",
     "MenuScreen PremierLeagueListScoreScreen", &LeagueScenes::openStandings, 1.0f,
     [] { return LeagueScenes::prepareSeason(12); }},
    {"league-standings-over", "the league standings after all 38 matchdays: Continue is gone",
     "MenuScreen PremierLeagueListScoreScreen", &LeagueScenes::openStandings, 1.0f,
     [] { return LeagueScenes::prepareSeason(38); }},
    {"league-line-up", "the line-up before the sixth league match: the user's club against the next opponent",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen", &LeagueScenes::openLineUp, 1.0f,
     [] { return LeagueScenes::prepareSeason(5); }},
    {"league-match", "a league match at its ready banner, the matchday counted and stored",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen PremierLeagueScreen", &LeagueScenes::openMatch, 1.5f,
     [] { return LeagueScenes::prepareSeason(20); }},
});

}  // namespace
