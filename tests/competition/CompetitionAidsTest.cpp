// The aids to play in a competition's match: the keys aim and shoot there as in a quick match,
// and the aim preview stays off even when the player has it on.
// Labels: threaded
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueScreen.h"
#include "engine/EventDispatcher.h"
#include "framework/GameOptions.h"
#include "match/MatchProbe.h"
#include "menus/MenuScreen.h"

#include "competition/CompetitionFixture.h"

namespace {

using CompetitionAidsTest = CompetitionFixture;

TEST_F(CompetitionAidsTest, ALeagueMatchTakesTheKeysButNeverShowsThePreview) {
  store()->setIntegerForKey(GameOptions::kAimPreviewKey, 1);
  ASSERT_TRUE(LeagueScenario::write(0, 3, 12));
  openFromMenu(MenuScreen::kEntryLeague);
  PremierLeagueScreen* match = playFromTable<PremierLeagueScreen>();
  ASSERT_NE(nullptr, match);
  runSeconds(3.5);  // the ready banner, then side 1's kick-off
  ASSERT_EQ(1, match->state());
  EXPECT_FALSE(match->isAimPreviewOn()) << "the option is on, but not in a competition";

  auto* keys = director()->getEventDispatcher();
  keys->keyPressed(eng::KeyCode::Tab);
  keys->keyPressed(eng::KeyCode::Space);
  runFrames(60);
  EXPECT_TRUE(match->aimPreviewPath().points.empty()) << "no path drawn while aiming";
  keys->keyReleased(eng::KeyCode::Space);
  ASSERT_EQ(1u, match->matchRecord().launches.size()) << "the keys shoot in a league match";
  EXPECT_LT(match->matchRecord().launches[0].disc, 5) << "with one of the user's discs";
}

}  // namespace
