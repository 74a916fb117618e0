// The formation picker under the team selection: formation tables, team stepping, taps and
// strokes on the diagrams, the line-ups Play hands over, and the back rules.
#include <cmath>
#include <vector>

#include "MenuFixture.h"
#include "engine/Label.h"
#include "match/MatchProbe.h"
#include "match/PlayWithComScreen.h"

namespace {

// Checks the team selection's formation tables and the way touches, keys and the Play button act
// on them. The tables hold eight formations of five points for each side; initDiagramsForPlayer
// fills them, taps and strokes move mFormationTeam1 and mFormationTeam2 through them, and Play
// copies the chosen rows into the match. Tests of the tables fill them without showing the screen,
// while tests of input show it over a menu first. Points are compared as text cut to whole
// numbers, so a failure prints readable coordinates and fractions are ignored.
std::string pointText(const eng::Vec2& p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

class FormationPickerTest : public MenuFixture {
 protected:
  /// A team selection shown at once (no slide) over a menu, ready for input.
  SelectTeamScreen* showTeamSelection(Level level = Easy, int gameType = 0) {
    // The menu goes underneath first, so that a back that gets through would have a screen to
    // return to and would change the stack.
    pushMenu();
    // Set before the screen is created, because side 2's heading is picked from the game type
    // while the layer is built.
    MenuScreen::mGameType = gameType;
    SelectTeamScreen* screen = SelectTeamScreen::create(level);
    application()->switchScreen(screen);
    return screen;
  }
};

// A few rows as the game's formations are drawn up; the rest of side 1 is covered by the
// mirror rule below and by the line-ups Play hands over.
struct Row {
  // The side is 1 or 2 and the formation 0 to 7, the index into that side's table; the points
  // stand in disc order, with the keeper first.
  int side, formation;
  std::vector<eng::Vec2> discs;
};

TEST_F(FormationPickerTest, TablesHoldTheGamesFormations) {
  SelectTeamScreen* screen = SelectTeamScreen::create(Easy);
  // The last disc of the last formation is still zero, which shows that create alone does not fill
  // the tables and that the next call is needed.
  EXPECT_EQ(pointText(eng::Vec2(0, 0)), pointText(screen->mFormationsTeam1[7][4])) << "before the tables are filled";
  screen->initDiagramsForPlayer();
  const Row rows[] = {
      {1, 0, {{170, 320}, {260, 460}, {260, 180}, {520, 390}, {520, 250}}},
      {1, 4, {{170, 320}, {300, 320}, {430, 320}, {430, 460}, {430, 180}}},
      {1, 7, {{220, 380}, {220, 260}, {370, 320}, {520, 380}, {520, 260}}},
      {2, 3, {{1030, 320}, {960, 320}, {870, 320}, {780, 320}, {690, 320}}},
      {2, 5, {{1030, 320}, {890, 320}, {890, 460}, {890, 180}, {700, 320}}},
  };
  for (const Row& row : rows) {
    for (int d = 0; d < 5; ++d) {
      // Both tables are indexed by formation and then disc; the side decides which of them is
      // read.
      const eng::Vec2& actual =
          row.side == 1 ? screen->mFormationsTeam1[row.formation][d] : screen->mFormationsTeam2[row.formation][d];
      EXPECT_EQ(pointText(row.discs[d]), pointText(actual))
          << "side " << row.side << " formation " << row.formation << " disc " << d;
    }
  }
}

TEST_F(FormationPickerTest, SideTwoMirrorsSideOneAboutSixHundredOrSixHundredTen) {
  SelectTeamScreen* screen = SelectTeamScreen::create(Easy);
  screen->initDiagramsForPlayer();
  // The keeper line (x 170), formation 4's three discs at 430 and formation 7's pair at 220
  // mirror about x = 600; every other disc about x = 610. Heights are equal.
  for (int f = 0; f < 8; ++f) {
    for (int d = 0; d < 5; ++d) {
      const eng::Vec2& one = screen->mFormationsTeam1[f][d];
      // For example, the keeper at 170 goes to 1200 - 170 = 1030, while a disc at 260 goes to 1220
      // - 260 = 960. The exceptions depend on the formation too: 430 mirrors to 770 in formation 4
      // but would go to 790 in another.
      const bool aboutSixHundred = one.x == 170 || (f == 4 && one.x == 430) || (f == 7 && one.x == 220);
      const eng::Vec2 expected((aboutSixHundred ? 1200 : 1220) - one.x, one.y);
      EXPECT_EQ(pointText(expected), pointText(screen->mFormationsTeam2[f][d])) << "formation " << f << " disc " << d;
    }
  }
}

// The quick start, the test scenarios and the benchmarks take their line-ups from lineUpOf, so it
// must hand out exactly the rows Play would.
TEST_F(FormationPickerTest, LineUpOfIsTheTableRowPlayHandsOver) {
  SelectTeamScreen* screen = SelectTeamScreen::create(Easy);
  screen->initDiagramsForPlayer();
  for (int side = 1; side <= 2; ++side) {
    for (int f = 0; f < 8; ++f) {
      const std::vector<eng::Vec2> line = BaseFormationScreen::lineUpOf(side, f);
      // The size is asserted before the points are read, since an out-of-range answer is an empty
      // list and indexing it would be undefined.
      ASSERT_EQ(5u, line.size()) << "side " << side << " formation " << f;
      for (int d = 0; d < 5; ++d) {
        const eng::Vec2& table = side == 1 ? screen->mFormationsTeam1[f][d] : screen->mFormationsTeam2[f][d];
        EXPECT_EQ(pointText(table), pointText(line[d])) << "side " << side << " formation " << f << " disc " << d;
      }
    }
  }
  // One step past each end of both ranges, side 0 and 3 and formation -1 and 8; such a request
  // gets an empty list and not a neighbouring row.
  const int outside[][2] = {{0, 0}, {3, 0}, {1, -1}, {1, 8}, {2, 8}};
  for (const auto& c : outside) {
    EXPECT_TRUE(BaseFormationScreen::lineUpOf(c[0], c[1]).empty()) << "side " << c[0] << " formation " << c[1];
  }
}

// One run of taps with the teams expected afterwards. The english value goes straight to
// Res::initRes, where 1 picks the English table and 0 the Vietnamese one; the two indices are
// positions in the table of teams.
struct TeamSteps {
  int english;
  std::vector<eng::Vec2> arrows;  // taps in order
  const char* name1;
  const char* name2;
  int index1, index2;
};
// GoogleTest finds this overload by the argument's type and uses it to describe the parameter,
// which would otherwise be printed as raw bytes.
void PrintTo(const TeamSteps& c, std::ostream* os) {
  *os << (c.english ? "English" : "Vietnamese") << ", " << c.arrows.size() << " taps: " << c.name1;
}


// Joins the fixture's screen helper with GoogleTest's parameter interface, so that each case below
// runs as a test of its own with a new fixture.
class TeamSteppingTest : public FormationPickerTest, public ::testing::WithParamInterface<TeamSteps> {};

TEST_P(TeamSteppingTest, ArrowsStepTheTeamAndWrapAtTheEnds) {
  const TeamSteps& c = GetParam();
  // The table has to be chosen before the screen is made, because the same index names different
  // teams in the two: index 0 is Brazil in English and Bulgaria in Vietnamese.
  Res::initRes(c.english);
  SelectTeamScreen* screen = showTeamSelection();
  for (const eng::Vec2& arrow : c.arrows) tap(arrow);
  EXPECT_EQ(c.index1, screen->mAvatarIndexTeam1);
  EXPECT_EQ(c.index2, screen->mAvatarIndexTeam2);
  // Each side shows its team in two labels, the name and the title, and both must follow the step.
  EXPECT_EQ(c.name1, screen->mLabelNameTeam1->getString());
  EXPECT_EQ(c.name1, screen->mLabelTitleTeam1->getString());
  EXPECT_EQ(c.name2, screen->mLabelNameTeam2->getString());
  EXPECT_EQ(c.name2, screen->mLabelTitleTeam2->getString());
  // One touch sound for each arrow tapped, so the cases without taps also prove that opening the
  // screen plays none.
  EXPECT_EQ(static_cast<int>(c.arrows.size()), countLog("audio play \"sound/touch.mp3\""));
}

// Side 1 starts at team 0 and side 2 at team 1. The table ends at 19: one step back from 0 gives
// 19 and a step on returns to 0, while side 2 needs two steps back, 1 to 0 to 19. The last case
// lets both sides hold the same team, so stepping does not skip the one the opponent has.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamSteppingTest,
    ::testing::Values(TeamSteps{1, {}, "Brazil", "Canada", 0, 1},
                      TeamSteps{0, {}, "Bulgaria", "Canada", 0, 1},
                      TeamSteps{1, {MenuFixture::kPreTeam1}, "Japan", "Canada", 19, 1},
                      TeamSteps{0, {MenuFixture::kPreTeam1}, "Vietnam", "Canada", 19, 1},
                      TeamSteps{1, {MenuFixture::kPreTeam1, MenuFixture::kNextTeam1}, "Brazil", "Canada", 0, 1},
                      TeamSteps{1, {MenuFixture::kNextTeam2, MenuFixture::kNextTeam2}, "Brazil", "France", 0, 3},
                      TeamSteps{1, {MenuFixture::kPreTeam2, MenuFixture::kPreTeam2}, "Brazil", "Japan", 0, 19},
                      TeamSteps{1, {MenuFixture::kNextTeam1}, "Canada", "Canada", 1, 1}));

// A touch from one point to another, equal for a tap, and the step each side's formation should
// take: +1 forward, -1 backward, 0 for no change.
struct DiagramTouch {
  const char* what;
  eng::Vec2 from, to;
  int step1, step2;  // formation change of each side, -1, 0 or +1
};
void PrintTo(const DiagramTouch& c, std::ostream* os) { *os << c.what; }


class DiagramTouchTest : public FormationPickerTest, public ::testing::WithParamInterface<DiagramTouch> {};

TEST_P(DiagramTouchTest, StepsOnlyTheDiagramTheTouchEndsStrictlyInside) {
  const DiagramTouch& c = GetParam();
  SelectTeamScreen* screen = showTeamSelection();
  // The diagrams are 360 x 240 around (300, 320) and (900, 320).
  const int before1 = screen->mFormationTeam1, before2 = screen->mFormationTeam2;
  stroke(c.from, c.to);
  // Adding 8 before the remainder keeps a backward step in range: from 0 it is (0 - 1 + 8) % 8 =
  // 7, where -1 % 8 would give -1 in C++.
  EXPECT_EQ((before1 + c.step1 + 8) % 8, screen->mFormationTeam1) << c.what;
  EXPECT_EQ((before2 + c.step2 + 8) % 8, screen->mFormationTeam2) << c.what;
  // The sound belongs to the step and not to the touch: a touch that changes nothing must stay
  // silent.
  EXPECT_EQ(std::abs(c.step1) + std::abs(c.step2), countLog("audio play \"sound/touch.mp3\"")) << c.what;
}

// Side 1's diagram runs from 120 to 480 across and from 200 to 440 up, and the edges themselves do
// not count: 120.5 steps and 120 does not. The end point picks the diagram and the horizontal
// direction picks the step, backward for a stroke to the right and forward for one to the left, a
// vertical one or a tap. So the stroke from 300 to 900 moves side 2 back by one and leaves side 1
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramTouchTest,
    ::testing::Values(DiagramTouch{"tap in the middle of side 1", {300, 320}, {300, 320}, 1, 0},
                      DiagramTouch{"tap just inside the left edge", {120.5f, 320}, {120.5f, 320}, 1, 0},
                      DiagramTouch{"tap on the left edge", {120, 320}, {120, 320}, 0, 0},
                      DiagramTouch{"tap on the right edge", {480, 320}, {480, 320}, 0, 0},
                      DiagramTouch{"tap on the bottom edge", {300, 200}, {300, 200}, 0, 0},
                      DiagramTouch{"tap on the top edge", {300, 440}, {300, 440}, 0, 0},
                      DiagramTouch{"stroke to the left", {400, 320}, {200, 320}, 1, 0},
                      DiagramTouch{"stroke to the right", {200, 320}, {400, 320}, -1, 0},
                      DiagramTouch{"vertical stroke", {300, 250}, {300, 400}, 1, 0},
                      DiagramTouch{"stroke from side 1 ending on side 2", {300, 320}, {900, 320}, 0, -1},
                      DiagramTouch{"stroke from side 2 ending on side 1", {900, 320}, {300, 320}, 1, 0},
                      DiagramTouch{"tap on side 2's diagram", {1000, 400}, {1000, 400}, 0, 1},
                      DiagramTouch{"tap between the diagrams", {600, 320}, {600, 320}, 0, 0}));

TEST_F(FormationPickerTest, FormationNumbersWrapBetweenSevenAndZero) {
  SelectTeamScreen* screen = showTeamSelection();
  // Set directly because the random start would reach the end of the range only by chance.
  screen->mFormationTeam1 = 7;
  tap(kDiagram1);
  EXPECT_EQ(0, screen->mFormationTeam1) << "forward from 7";
  screen->mFormationTeam2 = 0;
  // A stroke to the right steps backward; both ends lie inside side 2's diagram, which runs from
  // 720 to 1080.
  stroke(eng::Vec2(800, 320), eng::Vec2(1000, 320));
  EXPECT_EQ(7, screen->mFormationTeam2) << "backward from 0";
}

TEST_F(FormationPickerTest, PlayWithEmptyListsHandsOverExactlyFivePointsPerSideInDiscOrder) {
  SelectTeamScreen* screen = showTeamSelection(Hard);
  // Play fills these lists, so they must start empty for the count of five below to show that it
  // adds one row and nothing else.
  ASSERT_TRUE(screen->mPositionsTeam1.empty());
  screen->mFormationTeam1 = 3;
  screen->mFormationTeam2 = 6;
  tap(kPlay);
  const std::vector<eng::Vec2> side1 = {{170, 320}, {260, 320}, {350, 320}, {440, 320}, {530, 320}};
  const std::vector<eng::Vec2> side2 = {{1030, 320}, {960, 430}, {960, 210}, {700, 430}, {700, 210}};
  ASSERT_EQ(5u, screen->mPositionsTeam1.size());
  ASSERT_EQ(5u, screen->mPositionsTeam2.size());
  // Play has put the match on top of the stack. The cast result is asserted before it is used,
  // with the stack printed to show which screen came up if it failed.
  auto* match = top<PlayWithComScreen>();
  ASSERT_NE(nullptr, match) << stack();
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(pointText(side1[d]), pointText(screen->mPositionsTeam1[d])) << "side 1 disc " << d;
    EXPECT_EQ(pointText(side2[d]), pointText(screen->mPositionsTeam2[d])) << "side 2 disc " << d;
    // The points are checked twice, in the selection's lists and in the match itself, so a mix-up
    // of sides or order during the hand-over shows as well.
    EXPECT_EQ(pointText(side1[d]), pointText(probe(match).mPositions1[d])) << "match, side 1 disc " << d;
    EXPECT_EQ(pointText(side2[d]), pointText(probe(match).mPositions2[d])) << "match, side 2 disc " << d;
  }
  // The untouched selection hands over teams 0 and 1, Brazil and Canada, and the level given when
  // the screen was made.
  EXPECT_EQ("W/Brazil.jpg", match->avatar1());
  EXPECT_EQ("L/Canada.jpg", match->avatar2());
  EXPECT_EQ(Hard, match->mLevel);
}

TEST_F(FormationPickerTest, BeforeTheScreenIsReadyBackDoesNothingWhileTheArrowsWork) {
  pushMenu();
  runFrames(1);
  MenuScreen::mGameType = 0;
  SelectTeamScreen* screen = SelectTeamScreen::create(Easy);
  // The animated switch is what this test needs: the screen takes input while it slides in, before
  // mReady is set.
  application()->switchScreenWithAni(screen);
  runSeconds(0.1);  // still sliding in
  ASSERT_FALSE(screen->mReady);
  // The button and the key are two separate ways back, and both have to be refused while mReady is
  // false.
  screen->btBackClick();
  screen->onKeyReleased(eng::KeyCode::Back, nullptr);
  screen->btSelectNameNextOfTeam2();
  // Long enough for the slide to end and for a wrongly accepted back to show in the stack.
  runSeconds(0.5);
  EXPECT_EQ("MenuScreen SelectTeamScreen", stack());
  EXPECT_TRUE(screen->mReady);
  // Side 2 starts at team 1, so the one step made during the slide lands on 2.
  EXPECT_EQ(2, screen->mAvatarIndexTeam2);
  EXPECT_EQ("England", screen->mLabelNameTeam2->getString()) << "the name label follows the step";
}

TEST_F(FormationPickerTest, BackKeyWithADialogOpenDoesNothing) {
  SelectTeamScreen* screen = showTeamSelection();
  screen->showDialogExitGame();
  // Calls the handler directly, so the screen's own check for an open dialog is what has to
  // refuse; the key sent further down tests the route through the application instead.
  screen->onKeyReleased(eng::KeyCode::Back, nullptr);
  runSeconds(0.5);
  backKey();  // the real key too: this screen must not hear it under a dialog
  runSeconds(0.5);
  EXPECT_EQ("MenuScreen SelectTeamScreen", stack());
  EXPECT_TRUE(screen->mReady);
}

TEST_F(FormationPickerTest, HeadingOfSideTwoBeforeTheTeamsAreShownFollowsTheGameType) {
  struct Case {
    int gameType;
    const char* heading;
  };
  for (const Case& c : {Case{0, "Computer"}, Case{1, "Player 2"}}) {
    MenuScreen::mGameType = c.gameType;
    // The base screen is built on its own and only its layer is created, so the headings still
    // have their first texts and no team name has replaced them.
    BaseFormationScreen base;
    BaseLayer* layer = base.onCreateLayer();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ("Player 1", base.mLabelTitleTeam1->getString());
    EXPECT_EQ(c.heading, base.mLabelTitleTeam2->getString()) << "game type " << c.gameType;
    // The number is random, so the two sides can only be compared with each other and not with a
    // fixed value.
    EXPECT_EQ(base.mFormationTeam1, base.mFormationTeam2) << "one random formation for both sides";
  }
}

TEST_F(FormationPickerTest, MenuMusicAlreadyPlayingIsNeitherRestartedNorStopped) {
  // State 0 means that the menu music is playing and -1 that nothing is. It is set before the menu
  // is pushed, so neither the menu nor the selection may start the music again.
  application()->mMenuMusicState = 0;
  showTeamSelection();
  EXPECT_EQ(0, countLog(kMenuMusic));
  EXPECT_EQ(0, countLog("audio stopAll"));
  EXPECT_EQ(0, application()->mMenuMusicState);
}

TEST_F(FormationPickerTest, MenuMusicStartsWhenNothingPlays) {
  pushMenu();
  application()->mMenuMusicState = -1;  // as a match leaves it
  // Drops what the menu logged when it was pushed, so the counts below belong to the switch to the
  // team selection.
  clearLog();
  application()->switchScreen(SelectTeamScreen::create(Easy));
  EXPECT_EQ(1, countLog(kMenuMusic));
  // Starting the music goes with one stop of all sounds, and the state returns to 0 so that the
  // next screen leaves the music alone.
  EXPECT_EQ(1, countLog("audio stopAll"));
  EXPECT_EQ(0, application()->mMenuMusicState);
}

}  // namespace
