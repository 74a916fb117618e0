// Scenes of the menu side: the splash, the main menu, its options and the choice of sides.
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "menus/MenuScreen.h"
#include "network/NetworkMenuScreen.h"

namespace {

/// The splash is how every run starts: nothing to do but wait.
bool asTheGameStarts() { return true; }

/// The first tap on "2 Player": its card flips in and the difficulty buttons go.
bool twoPlayersChosen() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  SceneSteps::tapOn(menu->mEntryCards[MenuScreen::kEntryTwoPlayers]);
  return true;
}

/// The difficulty button "Normal", as a player presses it.
bool teamsForOnePlayer() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  menu->btNormalClick();
  return true;
}

/// Two taps on "2 Player" (the first selects the entry, the second carries it out), then "Play
/// on this device".
bool teamsForTwoPlayers() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  SceneSteps::tapOn(menu->mEntryCards[MenuScreen::kEntryTwoPlayers]);
  SceneSteps::tapOn(menu->mEntryCards[MenuScreen::kEntryTwoPlayers]);
  auto* choice = dynamic_cast<NetworkMenuScreen*>(app::Application::getInstance()->getCurrentScreen());
  if (!choice) return false;
  SceneSteps::onArrival(choice, [choice]() { choice->btPlayHereClick(); });
  return true;
}

/// The gear on the main menu, pressed once the menu takes input: the options dialog pops in.
bool optionsOpened() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  SceneSteps::when(menu, [menu]() { return menu->mReady; }, [menu]() { menu->btOptionsClick(); });
  return true;
}

const bool kRegistered = SceneRegistry::addAll({
    {"splash", "the title card every run opens with; the main menu follows after 6 s", "SplashScreen",
     asTheGameStarts, 4.5f},
    {"menu", "the main menu as it opens: 1 Player chosen, its difficulty buttons shown", "MenuScreen",
     SceneSteps::menuOnly},
    {"menu-two-player", "the main menu with 2 Player chosen (a second tap starts the team selection)",
     "MenuScreen", twoPlayersChosen},
    {"dialog-options", "the gear on the main menu: volumes, full screen and language", "MenuScreen DialogOptions",
     optionsOpened, 1.5f},
    {"team-selection-computer", "the choice of sides and formations before a quick match (level normal)",
     "MenuScreen SelectTeamScreen", teamsForOnePlayer},
    {"team-selection-two-player", "the choice of sides and formations before a match for two on this device",
     "MenuScreen NetworkMenuScreen SelectTeamScreen", teamsForTwoPlayers, 1.5f},
});

}  // namespace
