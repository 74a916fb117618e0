// Scenes of the league: its screens opened straight away at a given stored state (the set-up,
// the standings, the line-up and a league match). Each `prepare` writes the state into the open
// store before anything reads it; each `open` slides its screen in over the main menu (its
// controls off first), with the screens a player would have below it, so that leaving it lands
// where a player would land.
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

/// A season with `matchdays` (0..38) played, the user's club 0 winning every match.
bool prepareSeason(int matchdays) { return LeagueScenario::write(matchdays, kSceneSeed, 0); }

/// No season stored (what the menu's league entry then offers is the set-up).
bool prepareNoSeason() { return SeasonStore::commitLeagueReset(); }

/// The menu with its controls off and the standings of the stored season passed on the way.
bool pastTheStandings() {
  return SceneSteps::menuControlsOff() && SeasonStore::leagueSeasonReady() &&
         SceneSteps::passed(PremierLeagueListScoreScreen::create());
}

/// The set-up of a new league season (the club grid).
bool openSetUp() {
  return SceneSteps::menuControlsOff() && SceneSteps::slideIn(TableViewListClubScreen::create(ComputerType::League));
}

/// The standings of the stored season.
bool openStandings() {
  return SceneSteps::menuControlsOff() && SeasonStore::leagueSeasonReady() &&
         SceneSteps::slideIn(PremierLeagueListScoreScreen::create());
}

/// The line-up before the next match, over the standings.
bool openLineUp() { return pastTheStandings() && SceneSteps::slideIn(FormationScreen::create(ComputerType::League)); }

/// The next league match, over the line-up and the standings: the match is counted and its
/// matchday stored, as Play would.
bool openMatch() {
  return pastTheStandings() && SceneSteps::playFromLineUp(ComputerType::League) &&
         PremierLeagueScreen::getInstance() != nullptr;
}

const bool kRegistered = SceneRegistry::addAll({
    {"league-set-up", "the start of a league season: the grid of the 20 clubs to pick from",
     "MenuScreen TableViewListClubScreen", openSetUp, 1.0f, prepareNoSeason},
    {"league-standings", "the league standings after matchday 12 (the user's club in red)",
     "MenuScreen PremierLeagueListScoreScreen", openStandings, 1.0f, [] { return prepareSeason(12); }},
    {"league-standings-over", "the league standings after all 38 matchdays: Continue is gone",
     "MenuScreen PremierLeagueListScoreScreen", openStandings, 1.0f, [] { return prepareSeason(38); }},
    {"league-line-up", "the line-up before the sixth league match: the user's club against the next opponent",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen", openLineUp, 1.0f, [] { return prepareSeason(5); }},
    {"league-match", "a league match at its ready banner, the matchday counted and stored",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen PremierLeagueScreen", openMatch, 1.5f,
     [] { return prepareSeason(20); }},
});

}  // namespace
