// The world championship's screens in the real game, headless: the menu's entry by the stored
// stage, the set-up storing a new championship, the group tables, a match in every stage (its
// strength, the provisional result stored with the matchday, the real result), the decisions
// after the sixth group match and after both legs, the final and the end-of-competition
// dialog's branches, and the line-up that offers no match once none is left.
// With BRIMZEL_SHOTS=DIR set, the screens are also saved as pictures in DIR (in Vietnamese
// with BRIMZEL_SHOTS_LANG=vi).
// Labels: threaded
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/championship/ChampionshipScenario.h"
#include "competition/CompetitionFixture.h"
#include "competition/league/LeagueRules.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/TableView.h"
#include "framework/DialogFinishGame.h"
#include "framework/MultiColumnTableView.h"
#include "menus/FormationScreen.h"
#include "resources/ResDefault.h"

namespace {

using Rules = ChampionshipRules;

// Points to tap on the screens. Continue and Accept share one position but belong to different
// screens, so what a tap does depends on the screen on top. If a button is moved, its point here
// has to follow.
const eng::Vec2 kContinue(960, 75);
const eng::Vec2 kAccept(960, 75);
const eng::Vec2 kPlay(600, 60);
const eng::Vec2 kEndDialogContinue(600, 99);
const eng::Vec2 kPauseYes(470, 293);
// The user's side in the stored championships of this file. Tests compare it with ids, not with
// slots, because the draw decides the slot.
constexpr int kMe = Nation::Japan;

class ChampionshipScreensTest : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    // getenv returns null when the variable is not set, so the pointer is tested before a string
    // is built from it.
    const char* language = std::getenv("BRIMZEL_SHOTS_LANG");
    if (language && std::string(language) == "vi") Res::initRes(0);
  }

  void openChampionshipFromMenu() { openFromMenu(MenuScreen::kEntryChampionship); }

  /// From the group or knockout screen: the match played from its table.
  ChampionsLeagueScreen* playFromCompetitionScreen() { return playFromTable<ChampionsLeagueScreen>(); }

  // Turns an empty problem text into "ok", so a failed comparison prints the store's own complaint
  // instead of an empty string.
  static std::string checked(const ChampionshipStore::Championship& c) {
    const std::string problem = ChampionshipStore::check(c);
    return problem.empty() ? "ok" : problem;
  }

  int finishKind() {
    // Looks at the last dialog in the list. With no dialog, or one of another type, the result is
    // 0, which is none of the finish kinds compared in these tests.
    auto* finish = application()->mDialogs.empty()
                       ? nullptr
                       : dynamic_cast<DialogFinishGame*>(application()->mDialogs.back());
    return finish ? finish->mKind : 0;
  }

  /// Saves the next drawn frame as DIR/NAME.png when BRIMZEL_SHOTS=DIR is set.
  void shot(const std::string& name) {
    // Without the variable the helper returns before it runs a frame, so a normal run keeps its
    // timing.
    const char* folder = std::getenv("BRIMZEL_SHOTS");
    if (!folder) return;
    capture(std::string(folder) + "/" + name + ".png");
    // The picture is taken from the next drawn frame. Running one here makes sure that the screen
    // as it is now gets saved, not the one after the test's next tap.
    runFrames(1);
  }
};

// --- the menu's entry ------------------------------------------------------------------------

struct EntryCase {
  const char* name;
  int stage, countMatch;  ///< stage 0: nothing stored
  const char* damageKey;  ///< a key to spoil, or ""
  const char* stack;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
// Joins the screen fixture with GoogleTest's parameter interface; TestWithParam would bring in a
// second Test base.
class ChampionshipEntryTest : public ChampionshipScreensTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ChampionshipEntryTest, RoutesByTheStoredStage) {
  const EntryCase& c = GetParam();
  // Stage 0 writes nothing, so the menu finds the store as the fixture left it.
  if (c.stage > 0) {
    ASSERT_TRUE(championship::writeChampionship(c.stage, c.countMatch, 4, kMe));
  }
  // The first character tells whether a key was given, as "" starts with the terminator. The value
  // 77 cannot be right for a side's wins after two matchdays, or for its goals in a leg. It is
  // written before the menu opens, so the entry's own check has to catch it.
  if (*c.damageKey) store()->setIntegerForKey(c.damageKey, 77);
  openChampionshipFromMenu();
  EXPECT_EQ(c.stack, stack()) << c.name;
  EXPECT_TRUE(dialogs().empty()) << dialogs();
  if (*c.damageKey) {
    EXPECT_EQ(0, store()->getIntegerForKey("RoundTable")) << "set aside, not read as a championship";
    // Exactly one entry: the damage must be reported, and not again by each later read of the
    // store.
    EXPECT_EQ(1, countLog("championship in ")) << "the reason is logged";
  }
  // The undamaged cases expect no toast at all, also "nothing_stored": an empty store is a normal
  // start and not a loss to report.
  EXPECT_EQ(*c.damageKey ? "The stored championship could not be read: a new one starts." : "", toastShown())
      << "the player is told when a championship is set aside";
}

// Stage 1 leads to the group screen, stages 3 and 5 to the knockout screen. The damaged cases
// carry a valid stage and count, so the single spoiled key is what sends them to the set-up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChampionshipEntryTest,
    ::testing::Values(EntryCase{"nothing_stored", 0, 0, "", "MenuScreen TableViewListClubScreen"},
                      EntryCase{"groups", 1, 2, "", "MenuScreen ChampiosGroupScreen"},
                      EntryCase{"eight", 3, 1, "", "MenuScreen ChampionsDirectScreen"},
                      EntryCase{"final", 5, 0, "", "MenuScreen ChampionsDirectScreen"},
                      EntryCase{"damaged_groups", 1, 2, "Win5", "MenuScreen TableViewListClubScreen"},
                      EntryCase{"damaged_knockout", 2, 1, "Goal13", "MenuScreen TableViewListClubScreen"}),
    [](const ::testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

// --- set-up and groups -----------------------------------------------------------------------

TEST_F(ChampionshipScreensTest, TheSetUpStoresANewChampionshipAndTheGroupsShowIt) {
  openChampionshipFromMenu();
  auto* setUp = top<TableViewListClubScreen>();
  ASSERT_NE(nullptr, setUp) << stack();
  ASSERT_EQ(32, setUp->numberOfCellsInTableView(setUp->mTableView));
  shot("championship_setup");
  // The x adds the list's left edge 135, one cell of 235 and half a cell, which gives 487.5, the
  // middle of the second cell. The y comes to 473.
  tap(eng::Vec2(135 + 235 * 1 + 117.5f, 133 + 410 - 70));  // the second side: Argentina
  // Lets the selection take effect before Accept reads it.
  runSeconds(0.1);
  tap(kAccept);
  runSeconds(1.2);
  ASSERT_EQ("MenuScreen ChampiosGroupScreen", stack());
  // Read back from the store and not from the screen, which proves that Accept saved the
  // championship before the groups opened.
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  EXPECT_EQ("ok", checked(c));
  EXPECT_EQ(1, c.roundTable);
  EXPECT_EQ(0, c.countMatch);
  EXPECT_FALSE(c.finalStarted);
  EXPECT_EQ(Nation::Argentina, c.myId);

  auto* groups = top<ChampiosGroupScreen>();
  // Eight groups of four sides make 32 rows, and one further row for each group makes 40.
  ASSERT_EQ(40, groups->numberOfCellsInTableView(groups->mTableView));
  EXPECT_EQ(4u, groups->mMyGroup.size());
  // The draw decides the user's slot, so the expected group is worked out from the store: index 13
  // would be group 3.
  const int userGroup = c.userIndex() / 4;
  EXPECT_FLOAT_EQ(ChampiosGroupScreen::offsetForGroup(userGroup), groups->mTableView->getContentOffset().y);
  // A new championship: every group in slot order, nothing to sort.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(c.sides[i].mId, groups->mClubs.at(i)->mId) << "row of slot " << i + 1;
  shot("championship_groups");
}

// Offsets rise by 370 a group, from -2545 to -325 for group 6. Group 7 would come to 45, which
// lies past the end of the list, so it is held at 0.
TEST(ChampionshipGroupScroll, TheUsersGroupAtTheTopButNeverPastTheEnd) {
  const float expected[] = {-2545, -2175, -1805, -1435, -1065, -695, -325, 0};
  for (int g = 0; g < 8; ++g) EXPECT_FLOAT_EQ(expected[g], ChampiosGroupScreen::offsetForGroup(g)) << "group " << g;
}

TEST(ChampionshipKnockoutRows, StageNamesAndLegScores) {
  // A plain TEST has no fixture to set a language, so the resources are loaded here before a
  // stage's name is asked for.
  Res::initRes(1);
  const std::pair<int, const char*> names[] = {{2, "1/16"}, {3, "1/8"}, {4, "1/4"}, {5, "final"}};
  for (const auto& [stage, name] : names) EXPECT_EQ(name, ChampionsDirectScreen::stageName(stage)) << stage;
  EXPECT_EQ("0  :  0", ChampionsDirectScreen::legScore(0, 0));
  EXPECT_EQ("3  :  1", ChampionsDirectScreen::legScore(3, 1));
}

// The list's top is at 330 minus 80 for each row: -310 with 8 ties. Tie 3 adds 3 * 80 and gives
// -70; tie 4 would give 10 and is held at 0. Lists shorter than the view stay at their top, 10 for
// four ties and 170 for two, whichever tie is the user's.
TEST(ChampionshipKnockoutScroll, TheUsersTieInSightButNeverPastTheLastRow) {
  struct Case {
    size_t tie, ties;
    float offset;
  };
  // 80-unit rows in a 330-unit view: four rows and a bit show at once.
  const Case cases[] = {{0, 8, -310}, {3, 8, -70}, {4, 8, 0}, {7, 8, 0}, {0, 4, 10}, {1, 2, 170}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.offset, ChampionsDirectScreen::offsetForTie(c.tie, c.ties)) << c.tie << " of " << c.ties;
  }
}

// --- a match in every stage ------------------------------------------------------------------

struct StageCase {
  // A stage, the matches already played in it, and the level and scoring chance the next match
  // must get.
  const char* name;
  int stage, countMatch;
  Level level;
  int chance;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
class ChampionshipMatchTest : public ChampionshipScreensTest, public ::testing::WithParamInterface<StageCase> {};

// Follows one match through the store in three steps: the state before, the state as soon as the
// match is open, and the state after 3 - 1. The expected records are built with the same rule
// functions, so this checks when results are stored and in which slots; the rules' own values are
// tested separately.
TEST_P(ChampionshipMatchTest, TheStartStoresTheProvisionalResultWithTheMatchdayAndTheEndCorrectsIt) {
  const StageCase& c = GetParam();
  ASSERT_TRUE(championship::writeChampionship(c.stage, c.countMatch, 8, kMe));
  // A copy from before the match. The expected records grow out of it, so it must be read before
  // the menu opens the competition.
  const ChampionshipStore::Championship before = ChampionshipStore::read();
  const int user = before.userIndex();
  const int opponent = Rules::opponentIndex(c.stage, c.countMatch, false, before.sides, user);
  openChampionshipFromMenu();
  shot(std::string("championship_stage_") + c.name);
  ChampionsLeagueScreen* match = playFromCompetitionScreen();
  ASSERT_NE(nullptr, match);
  EXPECT_EQ(c.stage, match->mRound);
  // countMatch holds the matches begun so far, so with 5 stored the one now played is number 6.
  EXPECT_EQ(c.countMatch + 1, match->mMatchCount);
  EXPECT_EQ(c.level, match->mLevel);
  EXPECT_EQ(static_cast<int>(c.level), match->matchRecord().level2) << "the record says the level played at";
  EXPECT_EQ(c.chance, match->mScoreChance);
  EXPECT_EQ(before.sides[opponent].mId, match->mOpponent.front()->mId);

  // Read while the match is still open: the matchday has to be complete in the store by now, so
  // leaving the game in mid-match cannot undo it.
  const ChampionshipStore::Championship started = ChampionshipStore::read();
  EXPECT_EQ("ok", checked(started));
  EXPECT_EQ(c.countMatch + 1, started.countMatch);
  // The mark is set when the final starts, not when it ends, and in no other stage.
  EXPECT_EQ(c.stage == Rules::kFinal, started.finalStarted);
  ClubRecord provisionalUser = before.sides[user], provisionalOpponent = before.sides[opponent];
  Rules::provisionalResult(c.stage, c.countMatch + 1, provisionalUser, provisionalOpponent);
  EXPECT_EQ(provisionalUser, started.sides[user]);
  EXPECT_EQ(provisionalOpponent, started.sides[opponent]);

  endMatch(match, 3, 1);
  const ChampionshipStore::Championship ended = ChampionshipStore::read();
  EXPECT_EQ("ok", checked(ended));
  // Starts from the provisional records because the real result corrects them. Starting from
  // `before` would miss the opponent's match count, which the provisional step raises in the
  // groups.
  ClubRecord realUser = provisionalUser, realOpponent = provisionalOpponent;
  Rules::realResult(c.stage, c.countMatch + 1, 3, 1, realUser, realOpponent);
  EXPECT_EQ(realUser, ended.sides[user]);
  EXPECT_EQ(realOpponent, ended.sides[opponent]);
  for (size_t i = 0; i < ended.sides.size(); ++i) {
    // The other sides' results were drawn and stored at the start of the match. Its end must touch
    // two slots alone, or results the player has already been given would change.
    if (static_cast<int>(i) != user && static_cast<int>(i) != opponent) {
      EXPECT_EQ(started.sides[i], ended.sides[i]) << "the other results stay, slot " << i + 1;
    }
  }

  ASSERT_EQ("DialogEndGame", dialogs());
  tap(kEndDialogContinue);
  runSeconds(1.0);
  // After the final the line-up stays open under the finish dialog. In the other stages it closes
  // with the match, and the competition screen shows the new result.
  if (c.stage == Rules::kFinal) {
    EXPECT_EQ("DialogFinishGame", dialogs());
    EXPECT_EQ(Rules::kChampion, finishKind());
    EXPECT_EQ("MenuScreen ChampionsDirectScreen FormationScreen", stack()) << "only the match is finished";
  } else {
    EXPECT_EQ("", dialogs());
    EXPECT_EQ(c.stage == 1 ? "MenuScreen ChampiosGroupScreen" : "MenuScreen ChampionsDirectScreen", stack());
    shot(std::string("championship_after_") + c.name);
  }
}

// The cases touch both ends of the group stage, first and sixth match, as well as both kinds of
// leg and the final, where the level changes to Hard.
INSTANTIATE_TEST_SUITE_P(Stages, ChampionshipMatchTest,
                         ::testing::Values(StageCase{"group_first", 1, 0, Normal, 2},
                                           StageCase{"group_sixth", 1, 5, Normal, 2},
                                           StageCase{"sixteen_first_leg", 2, 0, Normal, 3},
                                           StageCase{"eight_second_leg", 3, 1, Normal, 5},
                                           StageCase{"four_first_leg", 4, 0, Normal, 7},
                                           StageCase{"final", 5, 0, Hard, 4}),
                         [](const ::testing::TestParamInfo<StageCase>& param) { return std::string(param.param.name); });

TEST_F(ChampionshipScreensTest, ASecondLegGoesOnToFourWhileTheAggregateIsLevel) {
  // First leg of the round of sixteen lost 1 - 3 (stored by hand), then the second leg.
  ASSERT_TRUE(championship::writeChampionship(2, 0, 8, kMe));
  ChampionshipStore::Championship c = ChampionshipStore::read();
  const int user = c.userIndex();
  // Slots pair up two by two, so the partner is the neighbour within the tie; 16 is the number of
  // sides in this stage.
  const int opponent = Rules::tiePartner(user, 16);
  ChampionshipMatchday first;
  // Plays the first leg without a screen, in the order the class needs: start, the other matches,
  // commit with the provisional result, then the real result on top of it.
  ASSERT_TRUE(first.start(c, kMe, c.sides[opponent].mId));
  Rand48 random(3);
  first.playOtherMatches(random);
  ASSERT_TRUE(first.commit());
  // The user's goals come first: 1 - 3 replaces the provisional 0 - 4 of the first leg.
  ASSERT_TRUE(first.commitResult(1, 3));
  openChampionshipFromMenu();
  ChampionsLeagueScreen* match = playFromCompetitionScreen();
  ASSERT_NE(nullptr, match);
  // A reference into the match screen, valid as long as that screen is open. The calls below ask
  // for a target at made-up scores and need no goals to be played.
  const ChampionshipMatchday& second = match->matchday();
  EXPECT_EQ(2, second.matchNumber());
  EXPECT_EQ(3, second.goalTarget(0, 2)) << "aggregate 1 - 5";
  EXPECT_EQ(4, second.goalTarget(3, 1)) << "aggregate 4 - 4: the third goal does not end it";
  EXPECT_EQ(3, second.goalTarget(3, 2)) << "aggregate 4 - 5";
  // First leg 1 - 3 and now 2 - 0 make 3 - 3, so the target is 4 before either side has three
  // goals in this leg.
  EXPECT_EQ(4, second.goalTarget(2, 0)) << "aggregate 3 - 3";
}

TEST_F(ChampionshipScreensTest, GivingUpAKnockoutLegCountsNilToFour) {
  ASSERT_TRUE(championship::writeChampionship(4, 0, 5, kMe));
  openChampionshipFromMenu();
  ChampionsLeagueScreen* match = playFromCompetitionScreen();
  ASSERT_NE(nullptr, match);
  // Gives the match time to get going, so that Back meets a running match and opens the pause
  // dialog.
  runSeconds(3.5);
  backKey();
  runSeconds(0.5);
  ASSERT_EQ("DialogPauseGame", dialogs());
  // Confirms that the match is given up. The pause dialog on its own leaves the stored result as
  // it is.
  tap(kPauseYes);
  runSeconds(1.0);
  EXPECT_EQ("MenuScreen ChampionsDirectScreen", stack());
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  EXPECT_EQ("ok", checked(c));
  EXPECT_EQ(1, c.countMatch);
  const int user = c.userIndex();
  // The 0 - 4 is the provisional result written when the match started; giving up leaves it
  // standing, with the matchday counted as played.
  EXPECT_EQ(0, c.sides[user].mGoal1);
  EXPECT_EQ(4, c.sides[Rules::tiePartner(user, 4)].mGoal1);
}

// --- decisions and the end -------------------------------------------------------------------

struct DecisionCase {
  const char* name;
  int stage, countMatch;
  // In these cases 0 stands for a user who lost the stored matches and 16 for one who won them.
  int userChance16;      ///< how the stored matches went
  const char* stack;     ///< after Continue
  const char* dialogs;
  int roundTable;        ///< stored after Continue
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }
class ChampionshipDecisionTest : public ChampionshipScreensTest,
                                 public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(ChampionshipDecisionTest, ContinueDecidesTheStageAndStoresTheOutcome) {
  const DecisionCase& c = GetParam();
  ASSERT_TRUE(championship::writeChampionship(c.stage, c.countMatch, 6, kMe, c.userChance16));
  // Continue replaces the stored stage, so the old sides have to be kept here; the next stage's
  // expected draw is computed from them.
  const ChampionshipStore::Championship before = ChampionshipStore::read();
  openChampionshipFromMenu();
  shot(std::string("championship_decision_") + c.name);
  tap(kContinue);
  runSeconds(1.0);
  EXPECT_EQ(c.stack, stack()) << c.name;
  EXPECT_EQ(c.dialogs, dialogs()) << c.name;
  const ChampionshipStore::Championship after = ChampionshipStore::read();
  EXPECT_EQ(c.roundTable, after.roundTable);
  // An emptied store has to pass the check as well, since the knocked-out case ends with stage 0.
  EXPECT_EQ("ok", checked(after));
  if (std::string(c.dialogs) == "DialogFinishGame") {
    EXPECT_EQ(Rules::kKnockedOut, finishKind());
    shot(std::string("championship_out_") + c.name);
    // The dialog's continue gives the screen back; Back leaves it, Continue plays nothing more.
    application()->dismissAllDialogs();
    runSeconds(0.5);
    // Continue on a finished championship must leave for the menu. The stack of "MenuScreen" alone
    // shows that no line-up opened for a match that no longer exists.
    tap(kContinue);
    runSeconds(1.0);
    EXPECT_EQ("MenuScreen", stack());
  }
  // True for the cases that moved up one stage. Those that play on keep their stage, and a
  // knocked-out run is at 0.
  if (after.roundTable == c.stage + 1) {
    // The groups feed the round of sixteen through their own draw, which needs the user's id to
    // settle level points. Later stages take the winner of each tie in order.
    const auto drawn = c.stage == 1 ? Rules::roundOfSixteen(before.sides, kMe) : Rules::nextStage(before.sides);
    ASSERT_EQ(drawn.size(), after.sides.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].mId, after.sides[i].mId) << "slot " << i + 1;
    auto* knockout = top<ChampionsDirectScreen>();
    ASSERT_NE(nullptr, knockout);
    // One row for each tie, so sixteen sides give 8 rows. The cast gives both operands the table's
    // signed count type.
    EXPECT_EQ(static_cast<ssize_t>(drawn.size() / 2), knockout->numberOfCellsInTableView(knockout->mTableView));
    shot(std::string("championship_next_") + c.name);
  }
}

// "before_the_sixth" has a user who lost all three matches and still gets the line-up for the
// fourth: the group is decided after match six and not earlier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChampionshipDecisionTest,
    ::testing::Values(DecisionCase{"group_out", 1, 6, 0, "MenuScreen ChampiosGroupScreen", "DialogFinishGame", 0},
                      DecisionCase{"group_through", 1, 6, 16, "MenuScreen ChampionsDirectScreen", "", 2},
                      DecisionCase{"before_the_sixth", 1, 3, 0, "MenuScreen ChampiosGroupScreen FormationScreen", "",
                                   1},
                      DecisionCase{"sixteen_through", 2, 2, 16, "MenuScreen ChampionsDirectScreen", "", 3},
                      DecisionCase{"four_through", 4, 2, 16, "MenuScreen ChampionsDirectScreen", "", 5},
                      DecisionCase{"first_leg_next", 3, 1, 16, "MenuScreen ChampionsDirectScreen FormationScreen", "",
                                   3}),
    [](const ::testing::TestParamInfo<DecisionCase>& param) { return std::string(param.param.name); });

TEST_F(ChampionshipScreensTest, ATieLostOnAggregateEndsTheChampionshipWithKindOne) {
  ASSERT_TRUE(championship::writeChampionship(3, 1, 6, kMe));
  // The second leg lost 0 - 4 (given up): the user's first-leg 3 is not enough.
  ChampionshipStore::Championship c = ChampionshipStore::read();
  // With commit and no commitResult the second leg stays at its provisional 0 - 4, the state a
  // match given up leaves behind.
  ChampionshipMatchday leg;
  ASSERT_TRUE(leg.start(c, kMe, c.sides[Rules::tiePartner(c.userIndex(), 8)].mId));
  Rand48 random(1);
  leg.playOtherMatches(random);
  ASSERT_TRUE(leg.commit());
  openChampionshipFromMenu();
  tap(kContinue);
  runSeconds(1.0);
  EXPECT_EQ("DialogFinishGame", dialogs());
  EXPECT_EQ(Rules::kKnockedOut, finishKind());
  // The store is emptied by the time the dialog is up, so quitting the game at this point does not
  // bring the lost championship back.
  EXPECT_EQ(0, ChampionshipStore::read().roundTable);
}

// Tries the same damaged stage from two screens: the line-up, which must offer no match, and the
// knockout screen, whose Continue must end the run.
TEST_F(ChampionshipScreensTest, AStageWithoutTheUsersSideEndsTheRunAsADefeatAndOffersNoMatch) {
  ASSERT_TRUE(championship::writeChampionship(3, 0, 6, kMe));
  // The user's side taken out of the stage: another side in its slot.
  ChampionshipStore::Championship c = ChampionshipStore::read();
  // Finds the lowest id that is not in the stage. Eight of the 32 sides are taken, so the search
  // ends at 8 at the latest. A new id keeps the list free of duplicates, and the missing user is
  // the one thing wrong with it.
  int stranger = 0;
  while (LeagueRules::indexOfId(c.sides, stranger) >= 0) ++stranger;
  // Slots are numbered from 1 in the store's keys but from 0 in the list, hence the + 1.
  store()->setIntegerForKey(SeasonStore::slotKey("Id", c.userIndex() + 1).c_str(), stranger);
  pushMenu();
  // Opened directly, because the way through the knockout screen would end the run before a
  // line-up could appear.
  auto* lineUp = FormationScreen::create(ComputerType::Championship);
  application()->switchScreen(lineUp);
  runSeconds(0.6);
  EXPECT_FALSE(lineUp->hasMatch()) << "no opponent, and no slot -1 read";
  tap(kPlay);
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen FormationScreen", stack());
  // The line-up is closed before the knockout screen opens; otherwise it would remain under it in
  // the stack.
  lineUp->finish();
  runSeconds(0.6);
  application()->switchScreen(ChampionsDirectScreen::create());
  runSeconds(0.6);
  tap(kContinue);
  runSeconds(1.0);
  EXPECT_EQ("DialogFinishGame", dialogs());
  EXPECT_EQ(Rules::kKnockedOut, finishKind());
  EXPECT_EQ(0, ChampionshipStore::read().roundTable);
}

struct FinalCase {
  const char* name;
  // The user's goals, then the opponent's.
  int goals1, goals2;
  int finish;
};
void PrintTo(const FinalCase& c, std::ostream* os) { *os << c.name; }
class ChampionshipFinalTest : public ChampionshipScreensTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(ChampionshipFinalTest, TheFinalEndsTheChampionshipAndItsLineUpOffersNoReplay) {
  const FinalCase& c = GetParam();
  ASSERT_TRUE(championship::writeChampionship(5, 0, 12, kMe));
  openChampionshipFromMenu();
  ChampionsLeagueScreen* match = playFromCompetitionScreen();
  ASSERT_NE(nullptr, match);
  // The names are copied while the match screen exists. It is finished after the end dialog, and
  // its club lists must not be read after that.
  const std::pair<std::string, std::string> finalists{match->mMyClub.front()->mName,
                                                      match->mOpponent.front()->mName};
  endMatch(match, c.goals1, c.goals2);
  tap(kEndDialogContinue);
  runSeconds(1.0);
  ASSERT_EQ("DialogFinishGame", dialogs());
  EXPECT_EQ(c.finish, finishKind()) << c.name;
  shot(std::string("championship_finish_") + c.name);

  // The line-up below has no match left: Play does nothing, Back still leads to the final.
  application()->dismissAllDialogs();
  runSeconds(0.5);
  auto* lineUp = top<FormationScreen>();
  ASSERT_NE(nullptr, lineUp) << stack();
  // One final has been counted, so the line-up has nothing left to offer although the championship
  // is still stored.
  EXPECT_FALSE(lineUp->hasMatch());
  // The finished state: the two finalists still face each other, Play is gone.
  EXPECT_FALSE(lineUp->mBtPlay->isVisible());
  // Checked before the label is used below; an assertion stops the test here instead of following
  // a null pointer.
  ASSERT_NE(nullptr, lineUp->mLabelNameTeam2);
  EXPECT_EQ(finalists.first, lineUp->mLabelTitleTeam1->getString());
  EXPECT_EQ(finalists.second, lineUp->mLabelTitleTeam2->getString());
  EXPECT_EQ(finalists.second, lineUp->mLabelNameTeam2->getString());
  shot(std::string("championship_final_line_up_") + c.name);
  tap(kPlay);
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen ChampionsDirectScreen FormationScreen", stack());
  // The count is still 1, so the tap on Play neither opened a match nor stored the start of one.
  EXPECT_EQ(1, ChampionshipStore::read().countMatch) << "no second final";
  backKey();
  runSeconds(0.6);
  ASSERT_NE(nullptr, top<ChampionsDirectScreen>()) << stack();
  shot(std::string("championship_final_played_") + c.name);

  // Continue after the final: no championship, and the set-up of a new one.
  tap(kContinue);
  runSeconds(1.0);
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  const ChampionshipStore::Championship after = ChampionshipStore::read();
  // Continue clears both the stage and the final's mark. A mark left behind would make the next
  // championship look as if its final had been started.
  EXPECT_EQ(0, after.roundTable);
  EXPECT_FALSE(after.finalStarted);
}

// One win and one defeat: both end in the same dialog and the same empty store, and differ in the
// finish kind alone.
INSTANTIATE_TEST_SUITE_P(Results, ChampionshipFinalTest,
                         ::testing::Values(FinalCase{"won", 3, 1, Rules::kChampion},
                                           FinalCase{"lost", 2, 3, Rules::kRunnerUp}),
                         [](const ::testing::TestParamInfo<FinalCase>& param) { return std::string(param.param.name); });

}  // namespace
