// Scenes of the dialogs that need no match under them: the exit question, the one-button
// message and the four ends of a competition. Until the competition screens exist, the team
// selection stands in for the competition line-up screen these dialogs come over in a season.
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "match/Level.h"
#include "menus/SelectTeamScreen.h"
#include "resources/Res.h"

namespace {

constexpr float kPopupSettle = 1.0f;   // s: the pop-in (0.5 s) and a margin
constexpr float kNotifySettle = 1.5f;  // s: the slide of the screen below, then the pop-in
constexpr float kFinishSettle = 2.5f;  // s: the slide below, the pop-in and the light's growth (1.5 s)

/// The back key on the main menu asks "Exit game?".
bool askedToExit() {
  if (!SceneSteps::menu()) return false;
  SceneSteps::pressBack();
  return true;
}

/// The team selection slides in over the menu and, once it has arrived, shows a dialog.
std::function<bool()> overTheTeams(std::function<void(BaseScreen*)> show) {
  return [show = std::move(show)]() {
    BaseScreen* teams = SelectTeamScreen::create(Normal);
    if (!SceneSteps::overTheMenu(teams)) return false;
    SceneSteps::onArrival(teams, [teams, show]() { show(teams); });
    return true;
  };
}

/// The farewell message: its yes finishes the screen under it, as it finishes the line-up
/// screen in a season, so the player is back on the menu.
void farewell(BaseScreen* below) { below->showDialogNotify(Res::getString(Text::GoodBye)); }

/// The end of a competition; its Continue closes only the dialog.
std::function<bool()> finish(int kind) {
  return overTheTeams([kind](BaseScreen* below) { below->showDialogFinishGame(kind); });
}

const bool kRegistered = SceneRegistry::addAll({
    {"dialog-exit", "the back key on the main menu: \"Exit game?\"", "MenuScreen DialogExitGame", askedToExit,
     kPopupSettle},
    {"dialog-notify", "the one-button message: \"Good bye! See you in new season.\"",
     "MenuScreen SelectTeamScreen DialogNotify", overTheTeams(farewell), kNotifySettle},
    {"dialog-finish-knocked-out", "the end of a championship knocked out (finish kind 1)",
     "MenuScreen SelectTeamScreen DialogFinishGame", finish(1), kFinishSettle},
    {"dialog-finish-champion", "the end of a championship won (finish kind 2)",
     "MenuScreen SelectTeamScreen DialogFinishGame", finish(2), kFinishSettle},
    {"dialog-finish-final-lost", "the end of a championship with the final lost (finish kind 3)",
     "MenuScreen SelectTeamScreen DialogFinishGame", finish(3), kFinishSettle},
    {"dialog-finish-league-champion", "the end of a league season won (finish kind 5)",
     "MenuScreen SelectTeamScreen DialogFinishGame", finish(5), kFinishSettle},
});

}  // namespace
