// Scenes of the world championship: its set-up, the groups, knockout stages and the final at a
// stored state, line-ups and matches over them, and the user out after the groups. Each
// `prepare` writes the state into the open store before anything reads it; each `open` slides
// its screen in over the main menu (its controls off first), with the screens a player would
// have below it, so that leaving it lands where a player would land.
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "competition/ComputerType.h"
#include "competition/TableViewListClubScreen.h"
#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/championship/ChampionshipScenario.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/championship/ChampiosGroupScreen.h"
#include "menus/FormationScreen.h"
#include "resources/ResDefault.h"

namespace {

constexpr uint32_t kSceneSeed = 2016;  // the same draw and results every time

/// The screen of the stored stage, or null when no championship is stored.
BaseScreen* stageScreen() {
  if (!ChampionshipStore::ready()) return nullptr;
  const int stage = ChampionshipStore::read().roundTable;
  if (stage == ChampionshipRules::kGroupStage) return ChampiosGroupScreen::create();
  return ChampionsDirectScreen::create();
}

/// The menu with its controls off and the stored stage's screen passed on the way.
bool pastTheStage() { return SceneSteps::menuControlsOff() && SceneSteps::passed(stageScreen()); }

/// A championship at `stage` (1..5) with `countMatch` of the user's matches started in it,
/// reached by the user's side (France) winning every match.
bool prepareChampionship(int stage, int countMatch) {
  return championship::writeChampionship(stage, countMatch, kSceneSeed, Nation::France);
}

/// The six group matches played and lost: Continue then puts the user out.
bool prepareGroupsLost() {
  return championship::writeChampionship(ChampionshipRules::kGroupStage, ChampionshipRules::kGroupMatches, kSceneSeed,
                                         Nation::France, 0);
}

/// No championship stored (the menu's entry then offers the set-up).
bool prepareNoChampionship() { return ChampionshipStore::commitEnd(); }

/// The set-up of a new championship (the grid of 32 sides).
bool openSetUp() { return SceneSteps::overTheMenu(TableViewListClubScreen::create(ComputerType::Championship)); }

/// The group stage or the knockout stage of the stored championship, by its stage.
bool openStage() { return SceneSteps::overTheMenu(stageScreen()); }

/// The line-up before the user's next match, over the stage's screen.
bool openLineUp() { return pastTheStage() && SceneSteps::slideIn(FormationScreen::create(ComputerType::Championship)); }

/// The user's next match, over the line-up and the stage's screen: the match is counted and
/// its matchday stored, as Play would.
bool openMatch() {
  return pastTheStage() && SceneSteps::playFromLineUp(ComputerType::Championship) &&
         ChampionsLeagueScreen::getInstance() != nullptr;
}

/// The groups after six matches lost, and Continue: the end-of-competition dialog, kind 1.
bool openOut() {
  BaseScreen* stage = stageScreen();
  auto* groups = dynamic_cast<ChampiosGroupScreen*>(stage);
  if (!groups || !SceneSteps::overTheMenu(groups)) return false;
  SceneSteps::onArrival(groups, [groups]() { groups->btContinueClick(); });
  return true;
}

constexpr float kSlide = 1.0f;        // s: the screens' slides
constexpr float kMatchSettle = 1.0f;  // s: the match's slide and the ready banner's arrival
constexpr float kOutSettle = 2.0f;    // s: the slide, Continue, the dialog's pop-in

const bool kRegistered = SceneRegistry::addAll({
    {"championship-set-up", "the world championship's set-up: the 32 sides to pick from",
     "MenuScreen TableViewListClubScreen", openSetUp, kSlide, prepareNoChampionship},
    {"championship-groups", "the eight groups after three group matches, the user's group on top",
     "MenuScreen ChampiosGroupScreen", openStage, kSlide, [] { return prepareChampionship(1, 3); }},
    {"championship-round-of-sixteen", "the round of sixteen after the first legs", "MenuScreen ChampionsDirectScreen",
     openStage, kSlide, [] { return prepareChampionship(2, 1); }},
    {"championship-quarter-finals", "the quarter-finals after the first legs", "MenuScreen ChampionsDirectScreen",
     openStage, kSlide, [] { return prepareChampionship(3, 1); }},
    {"championship-final", "the final still to play", "MenuScreen ChampionsDirectScreen", openStage, kSlide,
     [] { return prepareChampionship(5, 0); }},
    {"championship-final-line-up", "the line-up before the final", "MenuScreen ChampionsDirectScreen FormationScreen",
     openLineUp, kSlide, [] { return prepareChampionship(5, 0); }},
    {"championship-line-up", "the line-up before the third group match",
     "MenuScreen ChampiosGroupScreen FormationScreen", openLineUp, kSlide, [] { return prepareChampionship(1, 2); }},
    {"championship-group-match", "the third group match at its ready banner, its matchday stored",
     "MenuScreen ChampiosGroupScreen FormationScreen ChampionsLeagueScreen", openMatch, kMatchSettle,
     [] { return prepareChampionship(1, 2); }},
    {"championship-second-leg", "a second leg of the round of sixteen, its matchday stored",
     "MenuScreen ChampionsDirectScreen FormationScreen ChampionsLeagueScreen", openMatch, kMatchSettle,
     [] { return prepareChampionship(2, 1); }},
    {"championship-out", "six group matches lost: Continue puts the user out",
     "MenuScreen ChampiosGroupScreen DialogFinishGame", openOut, kOutSettle, prepareGroupsLost},
});

}  // namespace
