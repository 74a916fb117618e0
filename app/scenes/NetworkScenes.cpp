// Scenes of the network match's menus: the choice after "2 Player" and the two lobbies.
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "engine/TextInput.h"
#include "network/NetworkLobbyScreen.h"
#include "network/NetworkMenuScreen.h"

namespace {

bool networkMenu() { return SceneSteps::overTheMenu(NetworkMenuScreen::create()); }

bool hostLobby() { return SceneSteps::overTheMenu(NetworkLobbyScreen::create(true)); }

/// The lobby for joining, with a code typed into its field as the keyboard would.
bool joinLobby() {
  NetworkLobbyScreen* lobby = NetworkLobbyScreen::create(false);
  if (!SceneSteps::overTheMenu(lobby)) return false;
  SceneSteps::onArrival(lobby, []() { eng::TextInput::deliverText("qwe-rty"); });
  return true;
}

const bool kRegistered = SceneRegistry::addAll({
    {"network-menu", "after 2 Player: play on this device, host a network match or join one",
     "MenuScreen NetworkMenuScreen", networkMenu},
    {"network-host", "hosting a network match: this player's side and formation, the room's panel",
     "MenuScreen NetworkLobbyScreen", hostLobby},
    {"network-join", "joining a network match: this player's side and formation, the field for the code",
     "MenuScreen NetworkLobbyScreen", joinLobby, 1.5f},
});

}  // namespace
