/*
 * Writes a chosen championship state into the store, or builds screens from whatever state the
 * store holds. A prepare call has to come before the open call that shows it, since nothing passes
 * between them except ChampionshipStore. stageScreen turns the stored round into a screen, and the
 * open functions either slide it over the menu or pass through it to the line-up and the match.
 * The bool results hand a failed step back to the caller.
 */
#include "ChampionshipScenes.h"

#include "app/SceneSteps.h"

#include "competition/ChampionsDirectScreen.h"
#include "competition/ChampionsLeagueScreen.h"
#include "competition/ChampiosGroupScreen.h"
#include "competition/ChampionshipScenario.h"
#include "competition/ChampionshipStore.h"
#include "competition/ComputerType.h"
#include "competition/TableViewListClubScreen.h"
#include "framework/Application.h"
#include "menus/FormationScreen.h"
#include "menus/MenuScreen.h"
#include "resources/ResDefault.h"

namespace {

constexpr uint32_t kSceneSeed = 2016;  // the same draw and results every time

app::Application* manager() { return app::Application::getInstance(); }

/// The screen of the stored stage, or null when no championship is stored.
BaseScreen* stageScreen() {
  if (!ChampionshipStore::ready()) return nullptr;
  const int stage = ChampionshipStore::read().roundTable;
  // Every stored round other than kGroupStage is taken for a knockout round, so a new kind of
  // stage would land on the direct screen until it gets its own case here.
  if (stage == ChampionshipRules::kGroupStage) return ChampiosGroupScreen::create();
  return ChampionsDirectScreen::create();
}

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
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  menu->disableControl();
  if (!SceneSteps::passed(stageScreen())) return false;
  BaseScreen* screen = FormationScreen::create(ComputerType::Championship);
  if (!screen) return false;
  manager()->switchScreenWithAni(screen);
  return true;
}

bool ChampionshipScenes::openMatch() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  menu->disableControl();
  if (!SceneSteps::passed(stageScreen())) return false;
  FormationScreen* lineUp = SceneSteps::passed(FormationScreen::create(ComputerType::Championship));
  // Play is pressed only when the line-up has a match to start. The result then depends on whether
  // the match screen exists, because the click itself reports nothing here.
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  return ChampionsLeagueScreen::getInstance() != nullptr;
}

bool ChampionshipScenes::openOut() {
  BaseScreen* stage = stageScreen();
  auto* groups = dynamic_cast<ChampiosGroupScreen*>(stage);
  // The cast gives null for a missing championship and for a knockout round, so this scene needs a
  // stored group stage.
  if (!groups || !SceneSteps::overTheMenu(groups)) return false;
  SceneSteps::onArrival(groups, [groups]() { groups->btContinueClick(); });
  return true;
}
