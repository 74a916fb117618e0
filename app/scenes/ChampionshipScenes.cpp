#include "ChampionshipScenes.h"

#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/championship/ChampionshipScenario.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/ComputerType.h"
#include "competition/TableViewListClubScreen.h"
#include "menus/FormationScreen.h"
#include "menus/MenuScreen.h"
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

}  // namespace

bool ChampionshipScenes::prepareChampionship(int stage, int countMatch) {
  return championship::writeChampionship(stage, countMatch, kSceneSeed, Nation::France);
}

bool ChampionshipScenes::prepareGroupsLost() {
  return championship::writeChampionship(ChampionshipRules::kGroupStage, ChampionshipRules::kGroupMatches, kSceneSeed,
                                         Nation::France, 0);
}

bool ChampionshipScenes::prepareNoChampionship() { return ChampionshipStore::commitEnd(); }

bool ChampionshipScenes::openSetUp() {
  return SceneSteps::overTheMenu(TableViewListClubScreen::create(ComputerType::Championship));
}

bool ChampionshipScenes::openStage() { return SceneSteps::overTheMenu(stageScreen()); }

bool ChampionshipScenes::openLineUp() {
  return pastTheStage() && SceneSteps::slideIn(FormationScreen::create(ComputerType::Championship));
}

bool ChampionshipScenes::openMatch() {
  if (!pastTheStage()) return false;
  FormationScreen* lineUp = SceneSteps::passed(FormationScreen::create(ComputerType::Championship));
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  return ChampionsLeagueScreen::getInstance() != nullptr;
}

bool ChampionshipScenes::openOut() {
  BaseScreen* stage = stageScreen();
  auto* groups = dynamic_cast<ChampiosGroupScreen*>(stage);
  if (!groups || !SceneSteps::overTheMenu(groups)) return false;
  SceneSteps::onArrival(groups, [groups]() { groups->btContinueClick(); });
  return true;
}

namespace {

constexpr float kSlide = 1.0f;        // s: the screens' slides
constexpr float kMatchSettle = 1.0f;  // s: the match's slide and the ready banner's arrival
constexpr float kOutSettle = 2.0f;    // s: the slide, Continue, the dialog's pop-in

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
    {"championship-final", "the final still to play", "MenuScreen ChampionsDirectScreen",
     &ChampionshipScenes::openStage, kSlide, [] { return ChampionshipScenes::prepareChampionship(5, 0); }},
    {"championship-line-up", "the line-up before the third group match",
     "MenuScreen ChampiosGroupScreen FormationScreen", &ChampionshipScenes::openLineUp, kSlide,
     [] { return ChampionshipScenes::prepareChampionship(1, 2); }},
    {"championship-second-leg", "a second leg of the round of sixteen, its matchday stored",
     "MenuScreen ChampionsDirectScreen FormationScreen ChampionsLeagueScreen", &ChampionshipScenes::openMatch,
     kMatchSettle, [] { return ChampionshipScenes::prepareChampionship(2, 1); }},
    {"championship-out", "six group matches lost: Continue puts the user out",
     "MenuScreen ChampiosGroupScreen DialogFinishGame", &ChampionshipScenes::openOut, kOutSettle,
     &ChampionshipScenes::prepareGroupsLost},
});

}  // namespace
