// Scenes of the statistics: a match's panel over its end-of-match dialog, the career's
// statistics screen over the menu (with a career of 60 matches, and with none), the league
// standings showing their chart of points and the championship's screens their path.
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "app/QuickStart.h"
#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionshipScenario.h"
#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "app/DesktopHost.h"
#include "framework/Application.h"
#include "framework/DialogEndGame.h"
#include "match/BasePlayScreen.h"
#include "stats/StatisticsScreen.h"
#include "stats/StatsScenario.h"

namespace {

constexpr float kKickOff = 0.25f + 3.0f;  // s: the slide, then the ready banner
// Full time, the result dialog's pop-in (its advertisement closes by itself), then the panel's.
constexpr float kPanelSettle = kKickOff + 2.0f + 3.0f + 0.5f + 1.0f;
constexpr float kScreenSettle = 1.0f;
constexpr uint32_t kCareerSeed = 17;

/// The result dialog on top, popped in, with no advertisement over it: its Stats button, else null.
eng::MenuItemImage* statsButtonReady() {
  app::Application* manager = app::Application::getInstance();
  if (manager->mDialogs.empty() || manager->getChildByTag(DesktopHost::kAdTag)) return nullptr;
  auto* result = dynamic_cast<DialogEndGame*>(manager->mDialogs.back());
  return result && result->getScale() >= 0.999f ? result->statsButton() : nullptr;
}

/// A quick match that ends as the scenario's match did; once its result dialog is up, its
/// Stats button is pressed.
bool statsOfPlayedMatch() {
  auto* match = dynamic_cast<BasePlayScreen*>(QuickStart::computerMatch(Normal));
  if (!SceneSteps::overTheMenu(match)) return false;
  SceneSteps::when(match, [match]() { return match->state() == 1; }, [match]() {
    match->playedAs(StatsScenario::playedMatch());
    match->onFinishGame();
  });
  SceneSteps::when(match, [] { return statsButtonReady() != nullptr; }, [] { SceneSteps::tapOn(statsButtonReady()); });
  return true;
}

bool writeCareer() { return StatsScenario::writeCareer(60, kCareerSeed); }

/// Twelve matchdays, seven of them won by the user: another club leads.
bool writeSeason() {
  const uint64_t wins = 0b101101001011;
  return LeagueScenario::write(12, 7, 0, &wins);
}

bool writeChampionship() { return championship::writeChampionship(3, 1, 5, 5, 12); }

/// A competition's screen slid in over the menu, its chart shown once it has arrived.
template <typename Screen>
std::function<bool()> withChart(std::function<Screen*()> make) {
  return [make]() {
    Screen* screen = make();
    if (!SceneSteps::overTheMenu(screen)) return false;
    SceneSteps::onArrival(screen, [screen]() { screen->showChart(true); });
    return true;
  };
}

const bool kRegistered = SceneRegistry::addAll({
    {"match-stats", "the statistics of a quick match won 3 : 1, over its result dialog",
     "MenuScreen PlayWithComScreen DialogEndGame DialogMatchStats", statsOfPlayedMatch, kPanelSettle},
    {"statistics", "the career's statistics after 60 matches of every kind", "MenuScreen StatisticsScreen",
     SceneSteps::overTheMenu([] { return StatisticsScreen::create(); }), kScreenSettle, writeCareer},
    {"statistics-empty", "the statistics screen before any match has ended", "MenuScreen StatisticsScreen",
     SceneSteps::overTheMenu([] { return StatisticsScreen::create(); }), kScreenSettle},
    {"league-standings-chart", "the league's points by matchday after matchday 12: the user, the leader, the mean",
     "MenuScreen PremierLeagueListScoreScreen",
     withChart<PremierLeagueListScoreScreen>([] { return PremierLeagueListScoreScreen::create(); }), kScreenSettle,
     writeSeason},
    {"championship-path", "the user's path through a championship in the round of sixteen, each score shown",
     "MenuScreen ChampionsDirectScreen",
     withChart<ChampionsDirectScreen>([] { return ChampionsDirectScreen::create(); }), kScreenSettle,
     writeChampionship},
});

}  // namespace
