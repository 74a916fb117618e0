// Scenes of the world championship: its set-up, the groups, knockout stages and the final at a
// stored state, line-ups and matches over them, and the user out after the groups.
#include "app/ChampionshipScenes.h"
#include "app/SceneRegistry.h"

namespace {

// Used by the entries that end on a set-up, stage or line-up screen. It equals kMatchSettle but
// stays separate, so that either wait can change without moving the other.
constexpr float kSlide = 1.0f;         // s: the screens' slides
// Has to end while the ready banner is still up: MatchScenes.cpp puts kick-off at 0.25 + 3.0 =
// 3.25 s, so 1.0 s falls well inside it.
constexpr float kMatchSettle = 1.0f;   // s: the match's slide and the ready banner's arrival
constexpr float kOutSettle = 2.0f;     // s: the slide, Continue, the dialog's pop-in

// The initialiser is what registers the scenes, during static initialisation; the bool only gives
// the call a place to run. The lambdas bind arguments to prepareChampionship, so building the
// table does not call it. Its first argument picks the stage (1 the groups, 2 the round of
// sixteen, 3 the quarter-finals, 5 the final), its second the matches already played there: (1, 2)
// leaves the third group match next, (2, 1) a second leg. openStage serves both kinds of stage
// screen, so the listed screen names must agree with the prepared stage: ChampiosGroupScreen for
// 1, ChampionsDirectScreen from 2 on.
const bool kRegistered = SceneRegistry::addAll({
    {"championship-set-up", "the world championship's set-up: the 32 sides to pick from",
     "MenuScreen TableViewListClubScreen", &ChampionshipScenes::openSetUp, kSlide,
     &ChampionshipScenes::prepareNoChampionship},
    {"championship-groups", "the eight groups after three group matches, the user's group on top",
     "MenuScreen ChampiosGroupScreen", &ChampionshipScenes::openStage, kSlide,
     [] { return ChampionshipScenes::prepareChampionship(1, 3); }},
    {"championship-round-of-sixteen", "the round of sixteen after the first legs",
     "MenuScreen ChampionsDirectScreen", &ChampionshipScenes::openStage, kSlide,
     [] { return ChampionshipScenes::prepareChampionship(2, 1); }},
    {"championship-quarter-finals", "the quarter-finals after the first legs", "MenuScreen ChampionsDirectScreen",
     &ChampionshipScenes::openStage, kSlide, [] { return ChampionshipScenes::prepareChampionship(3, 1); }},
    {"championship-final", "the final still to play", "MenuScreen ChampionsDirectScreen",
     &ChampionshipScenes::openStage, kSlide, [] { return ChampionshipScenes::prepareChampionship(5, 0); }},
    {"championship-final-line-up", "the line-up before the final", "MenuScreen ChampionsDirectScreen FormationScreen",
     &ChampionshipScenes::openLineUp, kSlide, [] { return ChampionshipScenes::prepareChampionship(5, 0); }},
    {"championship-line-up", "the line-up before the third group match",
     "MenuScreen ChampiosGroupScreen FormationScreen", &ChampionshipScenes::openLineUp, kSlide,
     [] { return ChampionshipScenes::prepareChampionship(1, 2); }},
    {"championship-group-match", "the third group match at its ready banner, its matchday stored",
     "MenuScreen ChampiosGroupScreen FormationScreen ChampionsLeagueScreen", &ChampionshipScenes::openMatch,
     kMatchSettle, [] { return ChampionshipScenes::prepareChampionship(1, 2); }},
    {"championship-second-leg", "a second leg of the round of sixteen, its matchday stored",
     "MenuScreen ChampionsDirectScreen FormationScreen ChampionsLeagueScreen", &ChampionshipScenes::openMatch,
     kMatchSettle, [] { return ChampionshipScenes::prepareChampionship(2, 1); }},
    {"championship-out", "six group matches lost: Continue puts the user out",
     "MenuScreen ChampiosGroupScreen DialogFinishGame", &ChampionshipScenes::openOut, kOutSettle,
     &ChampionshipScenes::prepareGroupsLost},
});

}  // namespace
