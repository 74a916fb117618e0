// Scenes of the league: the set-up, the standings at a given stored season, the line-up and a
// league match, each opened with the screens a player would have below it.
#include "app/LeagueScenes.h"
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "menus/MenuScreen.h"

namespace {

/// `open` over the main menu, its controls off first as its own handlers do.
bool overTheMenu(bool (*open)()) {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  menu->disableControl();
  return open();
}

const bool kRegistered = SceneRegistry::addAll({
    {"league-set-up", "the start of a league season: the grid of the 20 clubs to pick from",
     "MenuScreen TableViewListClubScreen", [] { return overTheMenu(&LeagueScenes::openSetUp); }, 1.0f,
     &LeagueScenes::prepareNoSeason},
    {"league-standings", "the league standings after matchday 12 (the user's club in red)",
     "MenuScreen PremierLeagueListScoreScreen", [] { return overTheMenu(&LeagueScenes::openStandings); }, 1.0f,
     [] { return LeagueScenes::prepareSeason(12); }},
    {"league-standings-over", "the league standings after all 38 matchdays: Continue is gone",
     "MenuScreen PremierLeagueListScoreScreen", [] { return overTheMenu(&LeagueScenes::openStandings); }, 1.0f,
     [] { return LeagueScenes::prepareSeason(38); }},
    {"league-line-up", "the line-up before the sixth league match: the user's club against the next opponent",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen", [] { return overTheMenu(&LeagueScenes::openLineUp); },
     1.0f, [] { return LeagueScenes::prepareSeason(5); }},
    {"league-match", "a league match at its ready banner, the matchday counted and stored",
     "MenuScreen PremierLeagueListScoreScreen FormationScreen PremierLeagueScreen",
     [] { return overTheMenu(&LeagueScenes::openMatch); }, 1.5f, [] { return LeagueScenes::prepareSeason(20); }},
});

}  // namespace
