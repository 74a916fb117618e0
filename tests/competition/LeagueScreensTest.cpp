// The league's screens in the real game, headless: the menu's entry, the set-up storing a whole
// season, the standings reading it back sorted, the line-up and the league match storing the
// provisional defeat and the matchday's other results and then the real result, and the end of
// the season after the 38th match.
// Labels: threaded
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <string>
#include <utility>
#include <vector>

#include "common/Pictures.h"
#include "competition/CompetitionFixture.h"
#include "competition/FullDisk.h"
#include "competition/league/LeagueRules.h"
#include "competition/league/LeagueScenario.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "competition/league/PremierLeagueScreen.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TableViewCell.h"
#include "framework/DialogEndGame.h"
#include "framework/MultiColumnTableView.h"
#include "menus/FormationScreen.h"
#include "resources/Res.h"

namespace {

// Canvas points of the league screens.
const eng::Vec2 kAccept(960, 75);
// Where Play sits on the line-up screen. The end-of-season test also taps it once the button is
// hidden, to show that nothing is left there to start a match.
const eng::Vec2 kPlay(600, 60);
// Continue in the dialog at the end of a match. The tap is only meaningful after endMatch, when
// that dialog is up.
const eng::Vec2 kEndDialogContinue(600, 99);

/// The centre of grid cell `index` on the canvas (view at (135, 133), 940 x 410, four bands of
/// 235, cells 200 x 140 from the top).
eng::Vec2 gridCell(int index) {
  // Cells are numbered along the rows, four to a row: index 5 is column 1, row 1, so x = 135 + 235
  // + 117.5 = 487.5 and y = 133 + 410 - 140 - 70 = 333. The y axis points up, so lower rows get a
  // smaller y. An unscrolled grid has room for rows 0 to 2 only (row 3 would give y = 53, below
  // the view's edge at 133), which limits the index to 0..11.
  const float column = static_cast<float>(index % 4);
  const float row = static_cast<float>(index / 4);
  return eng::Vec2(135 + 235 * column + 117.5f, 133 + 410 - 140 * row - 70);
}

// Shared base of the suites here. Screens are driven by taps and simulated time from the fixture,
// and the outcome is read back through SeasonStore, so a test sees both what is shown and what is
// really stored.
class LeagueScreensTest : public CompetitionFixture {
 protected:
  void openLeagueFromMenu() { openFromMenu(MenuScreen::kEntryLeague); }

  /// From the standings: the match played from its table.
  PremierLeagueScreen* playFromStandings() { return playFromTable<PremierLeagueScreen>(); }

  // Turns checkLeague's answer into one comparable word: an empty problem becomes "ok", anything
  // else is passed on as it is, so a failed comparison with "ok" prints which rule of the season
  // was broken.
  static std::string checked(const SeasonStore::League& league) {
    const std::string problem = SeasonStore::checkLeague(league);
    return problem.empty() ? "ok" : problem;
  }
};

// --- the menu's entry ------------------------------------------------------------------------

struct EntryCase {
  // Doubles as the generated test's name, so it must be different for each case of the suite.
  const char* name;
  int storedMatchdays;  ///< -1: nothing stored
  bool damage;          ///< a stored season whose points do not add up
  // The expected screens from the bottom of the stack to the top, separated by single spaces as
  // stack() writes them.
  const char* stack;
  const char* logPart;  ///< a line that must be logged, or ""
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct. The other case types have one for the same reason.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class LeagueEntryTest : public LeagueScreensTest, public ::testing::WithParamInterface<EntryCase> {};

// The same tap on the menu must lead to two different places: the standings when a readable season
// is stored, the set-up when there is none or when the stored one is rejected.
TEST_P(LeagueEntryTest, OpensTheStandingsOrANewSeason) {
  const EntryCase& c = GetParam();
  // With -1 nothing is written, so the entry meets the store as the fixture left it. 0 would
  // already be a stored season, one with no matchday played.
  if (c.storedMatchdays >= 0) {
    ASSERT_TRUE(LeagueScenario::write(c.storedMatchdays, 11));
  }
  // Only the points of slot 3 are overwritten, after a valid season has been written. Its wins and
  // draws stay as they were and no longer add up to 999, which is what the reader has to notice.
  if (c.damage) store()->setIntegerForKey("ScorePre3", 999);
  openLeagueFromMenu();
  EXPECT_EQ(c.stack, stack()) << c.name;
  EXPECT_TRUE(dialogs().empty()) << "no \"coming soon\" or other message: " << dialogs();
  if (*c.logPart) {
    EXPECT_EQ(1, countLog(c.logPart)) << c.name;
  }
  // RoundTablePre is the key that says a season exists. Back at 0, the next visit to the league
  // does not meet the same damaged data again.
  if (c.damage) {
    EXPECT_EQ(0, store()->getIntegerForKey("RoundTablePre")) << "set aside, not read as a season";
  }
  EXPECT_EQ(c.damage ? "The stored season could not be read: a new one starts." : "", toastShown())
      << "the player is told when a season is set aside";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueEntryTest,
    ::testing::Values(EntryCase{"nothing stored", -1, false, "MenuScreen TableViewListClubScreen", ""},
                      EntryCase{"a season", 3, false, "MenuScreen PremierLeagueListScoreScreen", ""},
                      EntryCase{"a damaged season", 3, true, "MenuScreen TableViewListClubScreen",
                                "is not readable (slot 3 has 999 points"}),
    [](const ::testing::TestParamInfo<EntryCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "a
      // damaged season" becomes "a_damaged_season".
      std::string name = param.param.name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

// --- set-up and standings --------------------------------------------------------------------

TEST_F(LeagueScreensTest, TheSetUpStoresAWholeSeasonInOneTransactionAndTheStandingsShowIt) {
  openLeagueFromMenu();
  auto* setUp = top<TableViewListClubScreen>();
  ASSERT_NE(nullptr, setUp) << stack();
  ASSERT_EQ(20, setUp->numberOfCellsInTableView(setUp->mTableView));
  EXPECT_EQ(4u, setUp->mTableView->getColCount());

  // Accept with nothing picked does nothing; a second pick moves the one frame.
  tap(kAccept);
  // Long enough for a change of screen to have shown up, had the empty Accept started one.
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  tap(gridCell(5));
  // Cells 5 and 2 lie in the first two rows, so both stay in sight and a frame left behind on cell
  // 5 would be counted below.
  tap(gridCell(2));
  int framed = 0;
  for (eng::TableViewCell* cell : setUp->mTableView->getCellsInSight()) {
    if (cell->getChildByTag(TableViewListClubScreen::kFrameTag)) {
      ++framed;
      EXPECT_EQ(2, cell->getIdx());
    }
  }
  EXPECT_EQ(1, framed);
  EXPECT_EQ(2, setUp->mSelectedIndex);
  // Copied while the set-up is still on the stack: Accept replaces that screen, and setUp must not
  // be used after it. The first and the last name stand for the order of the whole grid.
  const std::string grid = setUp->mAllClubs.at(0)->mName + setUp->mAllClubs.at(19)->mName;

  // The count is taken right before the tap and only the difference is compared, so transactions
  // from opening the screens do not matter.
  const long before = store()->transactionCount();
  tap(kAccept);
  runSeconds(1.0);
  EXPECT_EQ(1, store()->transactionCount() - before) << "the whole season is one transaction";
  ASSERT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());

  const SeasonStore::League league = SeasonStore::readLeague();
  EXPECT_EQ("ok", checked(league));
  EXPECT_EQ(2, league.myId);
  EXPECT_EQ(0, league.countMatch);
  EXPECT_EQ(1, league.roundTable);
  // The club table is indexed by club id, while the stored season is indexed by slot. The
  // comparison goes through mId and so holds whichever slot a club was given.
  const std::vector<ClubRecord> table = LeagueRules::allClubs();
  for (const ClubRecord& club : league.clubs) {
    EXPECT_EQ(table[club.mId].mName, club.mName);
    EXPECT_EQ(table[club.mId].mLogoFile, club.mLogoFile);
  }

  // No points yet: no exchange happens, the standings list the slots in stored order.
  auto* standings = top<PremierLeagueListScoreScreen>();
  ASSERT_EQ(20u, standings->mClubs.size());
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(league.clubs[i].mId, standings->mClubs.at(i)->mId) << "row " << i;
  }
  EXPECT_EQ(2, standings->mMyId);
  EXPECT_EQ(grid, table[0].mName + table[19].mName) << "the grid still shows the clubs in table order";
}

/// Rows of the canvas (from the top, 720 high) where two pictures of the same size differ
/// noticeably: the first and the last, -1 for none.
std::pair<int, int> differingRows(const std::string& a, const std::string& b) {
  // Both pictures are walked with the size of the first one, so the second must be at least as
  // large.
  const pictures::Picture first(a), second(b);
  std::pair<int, int> rows{-1, -1};
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const pictures::Pixel p = first.at(x, y), q = second.at(x, y);
      // A pixel counts as changed when its largest channel difference is above 24. From (200, 100,
      // 50) to (210, 126, 50) the largest is 26, so it counts; a difference of exactly 24 does
      // not. Small rendering noise is ignored this way.
      if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= 24) continue;
      // y only grows, so the first changed row is set once and the last one is overwritten by each
      // later hit. With no change at all both stay -1.
      if (rows.first < 0) rows.first = y;
      rows.second = y;
    }
  }
  return rows;
}

// The picked side's frame goes round its picture only: below the grid's top edge (which clips
// the first row) and above the side's name.
TEST_F(LeagueScreensTest, ThePickedSidesFrameStaysBetweenTheCellsTopAndItsName) {
  pushMenu();
  runSeconds(0.1);
  // Both competitions use the same set-up screen with different clubs, so the frame is measured in
  // each. Every pass starts and ends on the menu.
  for (ComputerType competition : {ComputerType::League, ComputerType::Championship}) {
    auto* setUp = TableViewListClubScreen::create(competition);
    application()->switchScreenWithAni(setUp);
    runSeconds(0.6);
    // The process id keeps test processes that run side by side from writing over each other's
    // pictures.
    const std::string folder = ::testing::TempDir() + "brimzel-frame-" + std::to_string(::getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
    // Captures the canvas into the folder and returns the file's path. A frame is run after the
    // request so that the picture is drawn and written before the caller opens it.
    auto shoot = [&](const std::string& name) {
      const std::string path = folder + "/" + name + ".png";
      director()->captureScreen([](bool, const std::string&) {}, path);
      runFrames(1);
      return path;
    };
    // The bare grid has to be captured before the tap. The frame is then the difference between
    // the two pictures, with no need to know its colour or shape.
    const std::string bare = shoot("bare");
    tap(gridCell(1));
    runFrames(1);
    const std::string picked = shoot("picked");
    const std::pair<int, int> rows = differingRows(bare, picked);
    eng::TableViewCell* cell = setUp->mTableView->cellAtIndex(1);
    ASSERT_NE(nullptr, cell);
    eng::Node* name = cell->getChildByTag(TableViewListClubScreen::kNameTag);
    // The label's position is taken as its centre, so half its height is added to reach the upper
    // edge. Both edges are converted to world space because the cell's own coordinates depend on
    // where the table has placed it.
    const float nameTop = cell->convertToWorldSpace(name->getPosition()).y + name->getContentSize().height / 2;
    const float cellTop = cell->convertToWorldSpace(eng::Vec2(0, TableViewListClubScreen::kCellHeight)).y;
    ASSERT_GE(rows.first, 0) << "the frame shows";
    // World y grows upwards and picture rows grow downwards, hence 720 minus y. An unscrolled
    // first row has its top at 133 + 410 = 543, which is picture row 177, so the first changed row
    // must be 178 or later.
    EXPECT_GT(rows.first, 720 - cellTop) << "inside the cell: its top row untouched, nothing cut by the grid's edge";
    EXPECT_LT(rows.second, 720 - nameTop) << "clear of the name";
    std::system(("rm -rf '" + folder + "'").c_str());
    backKey();
    runSeconds(0.6);
    // The next competition's set-up is put on top of the menu, so the pass must not go on if Back
    // has left another screen there.
    ASSERT_EQ("MenuScreen", stack());
  }
}

// The set-up is created directly for the championship, without going through a menu entry. It
// writes its own keys and slots, which is why the league's key is checked at the end as well.
TEST_F(LeagueScreensTest, TheChampionshipSetUpStoresItsThirtyTwoSidesAndStageKeysInOneTransaction) {
  pushMenu();
  runSeconds(0.1);
  auto* setUp = TableViewListClubScreen::create(ComputerType::Championship);
  application()->switchScreenWithAni(setUp);
  runSeconds(0.6);
  ASSERT_EQ(32, setUp->numberOfCellsInTableView(setUp->mTableView));
  tap(gridCell(6));
  const long before = store()->transactionCount();
  tap(kAccept);
  runSeconds(0.2);
  EXPECT_EQ(1, store()->transactionCount() - before);
  EXPECT_EQ(6, store()->getIntegerForKey("MyId"));
  EXPECT_EQ(1, store()->getIntegerForKey("RoundTable"));
  EXPECT_EQ(0, store()->getIntegerForKey("CountMatch"));
  EXPECT_TRUE(store()->hasKey("Final"));
  // The default passed is true, so a missing key would fail here: only a stored false passes.
  EXPECT_FALSE(store()->getBoolForKey("Final", true));
  // Counts how often each side was stored. With 32 slots and each id found exactly once, no side
  // is missing and none is doubled, whatever order they were stored in.
  std::vector<int> seen(32, 0);
  for (int slot = 1; slot <= 32; ++slot) {
    const ClubRecord side = SeasonStore::readSlot(SeasonStore::kChampionshipSlots, slot, SeasonStore::kStandingsFields);
    // The range is asserted, not just expected, because the id is used as an index into seen right
    // after.
    ASSERT_GE(side.mId, 0);
    ASSERT_LT(side.mId, 32);
    seen[side.mId] += 1;
    EXPECT_EQ(Res::getImgAvatarCham(side.mId), side.mLogoFile) << "slot " << slot;
    EXPECT_EQ(Res::teamName(side.mLogoFile), side.mName) << "slot " << slot;
    // The counters are checked as one sum: a new season has no results, so each of them is 0.
    EXPECT_EQ(0, side.mScore + side.mWin + side.mDraw + side.mLost + side.mCountMatch) << "slot " << slot;
  }
  for (int id = 0; id < 32; ++id) EXPECT_EQ(1, seen[id]) << "side " << id;
  EXPECT_EQ(0, store()->getIntegerForKey("RoundTablePre")) << "the league is not touched";
}

TEST_F(LeagueScreensTest, NewEndsTheSeasonAndOffersTheSetUpKeepingTheOldSlotsUntilThen) {
  ASSERT_TRUE(LeagueScenario::write(5, 8));
  // The season as it was before New, kept to compare all slots with afterwards.
  const SeasonStore::League old = SeasonStore::readLeague();
  openLeagueFromMenu();
  ASSERT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());
  tap(eng::Vec2(750, 75));  // New
  runSeconds(0.8);
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  const SeasonStore::League now = SeasonStore::readLeague();
  EXPECT_EQ(0, now.roundTable);
  EXPECT_EQ(old.clubs, now.clubs) << "only the season-exists key changes";
  // Leaving the set-up without picking a side must not bring the old season back. Its slots are
  // still stored, but with the season-exists key at 0 the menu's entry leads to the set-up again.
  backKey();
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen", stack());
  tapEntry(MenuScreen::kEntryLeague);
  runSeconds(0.3);
  tapEntry(MenuScreen::kEntryLeague);
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
}

TEST_F(LeagueScreensTest, ASeasonThatCannotBeStoredKeepsTheSetUpOpenForAnotherTry) {
  openLeagueFromMenu();
  ASSERT_NE(nullptr, top<TableViewListClubScreen>());
  tap(gridCell(3));
  {
    // The disk is full only for the life of this object. Leaving the block gives the room back,
    // which the second Accept below depends on.
    const FullDisk full;  // the season's transaction fails
    tap(kAccept);
    runSeconds(0.2);
  }

  EXPECT_EQ(1, countLog("new season could not be stored")) << "the failure is logged";
  EXPECT_EQ("Your progress is not being saved.", toastShown()) << "and the player is told";
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  EXPECT_TRUE(dialogs().empty()) << "the overlay is down again: " << dialogs();
  EXPECT_EQ(0, store()->getIntegerForKey("RoundTablePre")) << "nothing of the season is stored";
  EXPECT_EQ(3, top<TableViewListClubScreen>()->mSelectedIndex) << "the pick stays";

  // No cell is tapped again before this Accept: the pick kept from the failed try must be enough
  // to store the season.
  tap(kAccept);
  runSeconds(1.0);
  EXPECT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());
  EXPECT_EQ("ok", checked(SeasonStore::readLeague()));
}

struct SortCase {
  const char* name;
  // May be shorter than the 20 slots. Slots that are not listed keep the 0 points of a season
  // without matches.
  std::vector<int> points;  ///< of slots 1.. in order (the rest 0)
  // Slot numbers, not club ids: the test turns each into an id through the season it has read.
  // Rows beyond the list are only checked for not rising in points.
  std::vector<int> order;   ///< expected slots (1..) of the first rows
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class StandingsSortTest : public LeagueScreensTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(StandingsSortTest, RowsAreSortedByPointsByTheExchangeSort) {
  const SortCase& c = GetParam();
  // No matchday is played, so every club starts at 0 and the order comes from the case's points
  // alone.
  ASSERT_TRUE(LeagueScenario::write(0, 5));
  const SeasonStore::League league = SeasonStore::readLeague();
  for (size_t i = 0; i < c.points.size(); ++i) {
    // Only the points are written, without wins or draws to match. Such a season would be set
    // aside when opened from the menu, as the damaged one above is, so the standings screen is
    // created directly below.
    store()->setIntegerForKey(SeasonStore::slotKey("ScorePre", static_cast<int>(i) + 1).c_str(), c.points[i]);
  }
  pushMenu();
  auto* standings = PremierLeagueListScoreScreen::create();
  application()->switchScreen(standings);
  for (size_t row = 0; row < c.order.size(); ++row) {
    // The case counts slots from 1 and the vector from 0. The season was read before the points
    // were changed, which does no harm because only the ids are used.
    EXPECT_EQ(league.clubs[c.order[row] - 1].mId, standings->mClubs.at(row)->mId) << c.name << ", row " << row;
  }
  for (size_t row = 1; row < standings->mClubs.size(); ++row) {
    EXPECT_GE(standings->mClubs.at(row - 1)->mScore, standings->mClubs.at(row)->mScore) << c.name;
  }
}

// The first case pins down ties. With 5, 5, 7 the exchange of slots 1 and 3 gives 3, 2, 1, and
// equal points are not exchanged, so slot 2 stays ahead of slot 1. A stable sort would give 3, 1,
// 2 and fail here.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandingsSortTest,
    ::testing::Values(SortCase{"ties_reversed_by_the_exchanges", {5, 5, 7}, {3, 2, 1, 4}},
                      SortCase{"leader_last", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                               {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
                      SortCase{"already_sorted", {9, 6, 3}, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<SortCase>& param) { return std::string(param.param.name); });

// --- the league match ------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  int goals1;
  int goals2;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class LeagueMatchTest : public LeagueScreensTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LeagueMatchTest, TheStartStoresTheProvisionalDefeatWithTheMatchdayAndTheEndCorrectsIt) {
  const ResultCase& c = GetParam();
  // Four matchdays are already played and the user's club has id 7, so the match to come is the
  // fifth.
  ASSERT_TRUE(LeagueScenario::write(4, 21, 7));
  const SeasonStore::League before = SeasonStore::readLeague();
  openLeagueFromMenu();
  PremierLeagueScreen* match = playFromStandings();
  ASSERT_NE(nullptr, match);

  const int user = LeagueRules::indexOfId(before.clubs, 7);
  // The opponent is looked up by the number of matches already played, counted from 0, while
  // mMatchCount on the screen counts from 1. The fifth match is therefore 4 here and 5 there.
  const int opponent = LeagueRules::opponentIndex(4, user);
  EXPECT_EQ(before.clubs[opponent].mId, match->mOpponent.front()->mId);
  EXPECT_EQ(5, match->mMatchCount);
  EXPECT_EQ(Normal, match->mLevel);
  EXPECT_EQ(LeagueRules::scoreChanceAgainst(before.clubs[opponent].mLogoFile), match->mScoreChance);

  // Stored as soon as it started: the match counted, a defeat, every other club one result more.
  const SeasonStore::League started = SeasonStore::readLeague();
  EXPECT_EQ("ok", checked(started));
  EXPECT_EQ(5, started.countMatch);
  // Every club plays once per matchday, so each slot, the user's and the opponent's included, must
  // have exactly one result more than before.
  for (size_t i = 0; i < started.clubs.size(); ++i) {
    EXPECT_EQ(before.clubs[i].played() + 1, started.clubs[i].played()) << "slot " << i + 1;
  }
  // The defeat is in the store before any goal is scored, so a match that is broken off stays
  // lost. The opponent gets the matching win and its 3 points.
  EXPECT_EQ(before.clubs[user].mLost + 1, started.clubs[user].mLost);
  EXPECT_EQ(before.clubs[opponent].mWin + 1, started.clubs[opponent].mWin);
  EXPECT_EQ(before.clubs[opponent].mScore + 3, started.clubs[opponent].mScore);

  endMatch(match, c.goals1, c.goals2);
  const SeasonStore::League ended = SeasonStore::readLeague();
  EXPECT_EQ("ok", checked(ended));
  // The correction is measured against the season before the start. At 3:1 the provisional defeat
  // is gone, a win stands in its place and the opponent is back to its old points. At 2:3 the
  // result stays as it was stored at the start.
  const bool won = c.goals1 > c.goals2;
  EXPECT_EQ(before.clubs[user].mWin + (won ? 1 : 0), ended.clubs[user].mWin) << c.name;
  EXPECT_EQ(before.clubs[user].mLost + (won ? 0 : 1), ended.clubs[user].mLost) << c.name;
  EXPECT_EQ(before.clubs[opponent].mScore + (won ? 0 : 3), ended.clubs[opponent].mScore) << c.name;
  for (size_t i = 0; i < ended.clubs.size(); ++i) {
    // The two clubs of the match are left out because the end may change them. The other 18 must
    // be equal to what the start stored, so their results are not drawn a second time.
    if (static_cast<int>(i) == user || static_cast<int>(i) == opponent) continue;
    EXPECT_EQ(started.clubs[i], ended.clubs[i]) << "the other results stay, slot " << i + 1;
  }

  // Continue leaves the match and the line-up: the standings show the result.
  ASSERT_EQ("DialogEndGame", dialogs());
  tap(kEndDialogContinue);
  runSeconds(1.0);
  ASSERT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());
  auto* standings = top<PremierLeagueListScoreScreen>();
  // The standings are sorted by points, so the user's row is found by id and not by its slot.
  for (Club* club : standings->mClubs) {
    if (club->mId == 7) {
      EXPECT_EQ(ended.clubs[user].mScore, club->mScore);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Results, LeagueMatchTest,
                         ::testing::Values(ResultCase{"won", 3, 1}, ResultCase{"lost", 2, 3}),
                         [](const ::testing::TestParamInfo<ResultCase>& param) { return std::string(param.param.name); });

// --- each club's own flag and name ------------------------------------------------------------

/// The picture file a sprite shows, "" for none.
std::string pictureOn(eng::Node* node) {
  // A dynamic_cast of a null pointer gives null, so a child that is missing, is no sprite or has
  // no texture yields an empty name and a failed comparison instead of a crash.
  auto* sprite = dynamic_cast<eng::Sprite*>(node);
  return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
}

/// The text of a label, "" for none.
std::string textOn(eng::Node* node) {
  // Accepts null and nodes of other types as well, which lets the walk through the dialog call it
  // on every node.
  auto* label = dynamic_cast<eng::Label*>(node);
  return label ? label->getString() : "";
}

// Six English clubs hold another country's picture in the avatars table ("Bulgaria" holds
// Brazil's): that picture still decides the strength, but every screen shows the club's own flag
// under its own name, from the set-up to the end of the match.
TEST_F(LeagueScreensTest, EveryScreenShowsAnEnglishClubWithItsOwnFlagUnderItsOwnName) {
  pushMenu();
  runSeconds(0.1);
  auto* setUp = TableViewListClubScreen::create(ComputerType::League);
  application()->switchScreenWithAni(setUp);
  runSeconds(0.6);
  // All these cells lie in the first two rows, so the table has them built without scrolling.
  for (int index : {0, 2, 3, 4, 5, 1, 6}) {
    eng::TableViewCell* cell = setUp->mTableView->cellAtIndex(index);
    ASSERT_NE(nullptr, cell) << index;
    const std::string name = textOn(cell->getChildByTag(TableViewListClubScreen::kNameTag));
    EXPECT_EQ(Res::getImgAvatarPre(index), pictureOn(cell->getChildByTag(TableViewListClubScreen::kPictureTag)))
        << name;
    EXPECT_EQ(Res::teamName(Res::getImgAvatarPre(index)), name);
  }
  backKey();
  runSeconds(0.6);

  // Club 0, "Bulgaria", is the user's; every opponent's flag follows its name too.
  ASSERT_TRUE(LeagueScenario::write(3, 11, 0));
  openLeagueFromMenu();
  auto* standings = top<PremierLeagueListScoreScreen>();
  ASSERT_NE(nullptr, standings) << stack();
  int rows = 0;
  for (size_t i = 0; i < standings->mClubs.size(); ++i) {
    eng::TableViewCell* row = standings->mTableView->cellAtIndex(static_cast<ssize_t>(i));
    // The table gives no cell for a row that is out of sight. Such rows are skipped, and the count
    // after the loop makes sure that at least five were really compared.
    if (!row) continue;
    ++rows;
    const std::string name = textOn(row->getChildByTag(PremierLeagueListScoreScreen::kNameTag));
    // The name is derived from the picture shown in the same row, so the check needs no knowledge
    // of which club the sort has put there.
    EXPECT_EQ(Res::teamName(pictureOn(row->getChildByTag(PremierLeagueListScoreScreen::kPictureTag))), name);
  }
  EXPECT_GE(rows, 5);

  PremierLeagueScreen* match = playFromStandings();
  ASSERT_NE(nullptr, match);
  // Copied, because it is still needed after the match has ended, when the dialog is searched.
  const std::string opponentName = match->mOpponent.front()->mName;
  EXPECT_EQ("Bulgaria", match->mMyClub.front()->mName);
  EXPECT_EQ("W/Brazil.jpg", match->mMyClub.front()->mLogoFile) << "the stored picture stays";
  EXPECT_EQ(LeagueRules::scoreChanceAgainst(match->mOpponent.front()->mLogoFile), match->mScoreChance)
      << "the strength comes from the stored picture";
  // The picture to show and the picture that decides the strength are two values: the club's
  // record keeps W/Brazil.jpg while the match displays L/Bulgaria.jpg.
  EXPECT_EQ("L/Bulgaria.jpg", match->avatar1());
  EXPECT_EQ("Bulgaria", match->name1());
  EXPECT_EQ(opponentName, match->name2());
  EXPECT_EQ(opponentName, Res::teamName(match->avatar2()));

  endMatch(match, 3, 1);
  ASSERT_EQ("DialogEndGame", dialogs());
  eng::Node* dialog = application()->mDialogs.back();
  bool bulgaria = false, opponent = false, flag = false;
  // The dialog's tree is walked with this vector as a stack, so the test does not depend on where
  // the dialog puts its labels and pictures.
  std::vector<eng::Node*> nodes{dialog};
  while (!nodes.empty()) {
    eng::Node* node = nodes.back();
    nodes.pop_back();
    // The flags are only ever switched on, so one matching node anywhere in the tree is enough for
    // each.
    bulgaria |= textOn(node) == "Bulgaria";
    opponent |= textOn(node) == opponentName;
    flag |= pictureOn(node) == "L/Bulgaria.jpg";
    for (eng::Node* child : node->getChildren()) nodes.push_back(child);
  }
  EXPECT_TRUE(bulgaria && opponent && flag) << "the end of the match names and shows both clubs as they are";
  tap(kEndDialogContinue);
  runSeconds(1.0);

  // The line-up of the next match shows them alike.
  tap(eng::Vec2(960, 75));  // Continue
  runSeconds(0.6);
  auto* lineUp = top<FormationScreen>();
  ASSERT_NE(nullptr, lineUp) << stack();
  EXPECT_EQ("L/Bulgaria.jpg", pictureOn(lineUp->mAvatarTeam1));
  EXPECT_EQ("Bulgaria", lineUp->mLabelNameTeam1->getString());
  // The next opponent is not fixed here, so its name is checked against the flag shown beside it.
  EXPECT_EQ(lineUp->mLabelNameTeam2->getString(), Res::teamName(pictureOn(lineUp->mAvatarTeam2)));
}

TEST_F(LeagueScreensTest, GivingUpCountsTheMatchAsLost) {
  ASSERT_TRUE(LeagueScenario::write(0, 3, 12));
  openLeagueFromMenu();
  PremierLeagueScreen* match = playFromStandings();
  ASSERT_NE(nullptr, match);
  // The match has been running for a while before it is given up, so this is a real abandonment
  // and not a cancelled start.
  runSeconds(3.5);
  backKey();
  runSeconds(0.5);
  ASSERT_EQ("DialogPauseGame", dialogs());
  tap(eng::Vec2(470, 293));  // yes
  runSeconds(1.0);
  EXPECT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());
  const SeasonStore::League league = SeasonStore::readLeague();
  EXPECT_EQ("ok", checked(league));
  EXPECT_EQ(1, league.countMatch);
  const ClubRecord& user = league.clubs[LeagueRules::indexOfId(league.clubs, 12)];
  // The season had no matches before, so the totals show this one alone: one defeat, no points.
  // Giving up leaves the club with the defeat stored at the start.
  EXPECT_EQ(1, user.mLost);
  EXPECT_EQ(0, user.mScore);
}

// --- progress that cannot be kept ------------------------------------------------------------

// A full disk when the matchday is stored: the player is told during the match, and with room
// again at its end the result saves the whole matchday.
TEST_F(LeagueScreensTest, AMatchdayTheDiskCannotTakeIsToldOnScreenAndSavedWithTheResult) {
  ASSERT_TRUE(LeagueScenario::write(4, 21, 7));
  openLeagueFromMenu();
  // The way to the match is tapped step by step here, because the disk must be full only from Play
  // on, after the line-up has opened normally.
  tap(eng::Vec2(960, 75));  // Continue
  runSeconds(0.6);
  ASSERT_NE(nullptr, top<FormationScreen>()) << stack();
  {
    const FullDisk full;  // every write of the matchday fails
    tap(kPlay);
    runSeconds(0.6);
  }
  auto* match = top<PremierLeagueScreen>();
  ASSERT_NE(nullptr, match) << stack();
  // The match has started although its matchday could not be stored. Until the end it exists only
  // in the running game, and the store still counts 4.
  EXPECT_EQ(4, SeasonStore::readLeague().countMatch) << "the matchday is not in the store";
  EXPECT_EQ("Your progress is not being saved.", toastShown());

  // The full disk is gone by now, so this write goes through. It has to carry the other clubs'
  // results too, or the season would not pass the check below.
  endMatch(match, 3, 0);
  EXPECT_EQ(5, SeasonStore::readLeague().countMatch) << "saved with the result";
  EXPECT_EQ("ok", checked(SeasonStore::readLeague()));
}

struct UnkeptCase {
  const char* name;
  const char* language;
  const char* words;
};
void PrintTo(const UnkeptCase& c, std::ostream* os) { *os << c.name; }
class UnkeptStoreTest : public LeagueScreensTest, public ::testing::WithParamInterface<UnkeptCase> {};

// No data folder that can be written from the start (here a file stands where the folder
// should be): the store lives in memory, and the player is told so before any play.
TEST_P(UnkeptStoreTest, ACompetitionSaysProgressIsNotBeingSaved) {
  const UnkeptCase& c = GetParam();
  // The override sets the language for the director and initRes loads the words for it. Both are
  // set before the league is opened, so its message appears in that language.
  director()->setLanguageOverride(c.language);
  Res::initRes(Res::languageArgument(c.language));
  const std::string blocked = mDataDir + "/not-a-folder";
  std::system(("touch '" + blocked + "'").c_str());
  // The path names an ordinary file, so no folder can be made there and the store falls back to
  // memory. The assertion after it makes sure the case is really set up before the screens are
  // tried.
  store()->open(blocked);
  ASSERT_TRUE(store()->inMemory());
  openLeagueFromMenu();
  EXPECT_EQ("MenuScreen TableViewListClubScreen", stack());
  EXPECT_EQ(c.words, toastShown()) << c.name;
  // Res keeps its language for the whole process, so it is put back for the tests that run
  // afterwards.
  Res::initRes(1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, UnkeptStoreTest,
    ::testing::Values(UnkeptCase{"english", "en", "Your progress is not being saved."},
                      UnkeptCase{"vietnamese", "vi", "Tiến trình của bạn không được lưu."}),
    [](const ::testing::TestParamInfo<UnkeptCase>& param) { return std::string(param.param.name); });

// --- the end of the season -------------------------------------------------------------------

TEST_F(LeagueScreensTest, AWholeSeasonOf38MatchesThroughTheScreensKeepsTheStoreConsistent) {
  openLeagueFromMenu();
  tap(gridCell(9));
  tap(kAccept);
  runSeconds(1.0);
  ASSERT_EQ("MenuScreen PremierLeagueListScoreScreen", stack());
  std::vector<int> opponents;
  for (int n = 1; n <= LeagueRules::kMatches; ++n) {
    PremierLeagueScreen* match = playFromStandings();
    ASSERT_NE(nullptr, match) << "match " << n;
    const SeasonStore::League started = SeasonStore::readLeague();
    ASSERT_EQ("ok", checked(started)) << "after the start of match " << n;
    EXPECT_EQ(n, started.countMatch);
    opponents.push_back(match->mOpponent.front()->mId);
    EXPECT_NE(9, opponents.back());
    // Every third match is lost 1:3 and the others are won 3:2. From 3 to 36 that makes 12
    // defeats, which leaves 26 wins and no draws.
    endMatch(match, n % 3 == 0 ? 1 : 3, n % 3 == 0 ? 3 : 2);
    ASSERT_EQ("ok", checked(SeasonStore::readLeague())) << "after the end of match " << n;
    tap(kEndDialogContinue);
    runSeconds(1.0);
    // The last match does not lead back to the standings: the season's closing dialog comes up
    // instead, and it is checked after the loop.
    if (n < LeagueRules::kMatches) {
      ASSERT_EQ("MenuScreen PremierLeagueListScoreScreen", stack()) << n;
    }
  }
  const SeasonStore::League league = SeasonStore::readLeague();
  const ClubRecord& user = league.clubs[LeagueRules::indexOfId(league.clubs, 9)];
  EXPECT_EQ(38 - 12, user.mWin);
  EXPECT_EQ(12, user.mLost);
  // The other clubs' results are not fixed by this test, so 26 wins may or may not be enough for
  // the title. The stored table decides which dialog is expected.
  EXPECT_EQ(LeagueRules::isChampion(league.clubs, 9) ? "DialogFinishGame" : "DialogNotify", dialogs());
  // The opponents in the order of the slots, the user's own slot passed on to the next club.
  const int userSlot = LeagueRules::indexOfId(league.clubs, 9);
  // Clubs keep their slots all season, so the whole order of opponents can be worked out from the
  // final table and compared with the ids noted at each start.
  for (int n = 0; n < LeagueRules::kMatches; ++n) {
    EXPECT_EQ(league.clubs[LeagueRules::opponentIndex(n, userSlot)].mId, opponents[n]) << "match " << n + 1;
  }
}


struct EndCase {
  const char* name;
  bool winEveryMatch;
  const char* dialog;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SeasonEndTest : public LeagueScreensTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SeasonEndTest, TheSeasonEndsAfterThe38thMatch) {
  const EndCase& c = GetParam();
  // All bits set stands for winning every stored match, no bit set for winning none.
  const uint64_t wins = c.winEveryMatch ? ~0ull : 0ull;
  // 37 matchdays leave exactly one match to play, so the end of the season is reached without
  // going through the others. The user's club is id 4.
  ASSERT_TRUE(LeagueScenario::write(37, 9, 4, &wins));
  openLeagueFromMenu();
  PremierLeagueScreen* match = playFromStandings();
  ASSERT_NE(nullptr, match);
  EXPECT_EQ(38, match->mMatchCount);
  // Both names are copied while the match is still open: they are compared with the line-up after
  // the match screen has been finished.
  const std::string myName = match->mMyClub.front()->mName;
  const std::string theirName = match->mOpponent.front()->mName;
  // The last match goes the way of the earlier ones, so the user ends with either 38 wins or none
  // and the expected dialog is certain.
  endMatch(match, c.winEveryMatch ? 3 : 0, c.winEveryMatch ? 0 : 3);
  tap(kEndDialogContinue);
  runSeconds(1.0);
  EXPECT_EQ(c.dialog, dialogs()) << c.name;
  EXPECT_EQ("MenuScreen PremierLeagueListScoreScreen FormationScreen", stack()) << "only the match is finished";
  EXPECT_EQ(38, SeasonStore::readLeague().countMatch);
  EXPECT_EQ("ok", checked(SeasonStore::readLeague()));

  // No 39th match: Play does nothing, Back still leads to the standings, without Continue.
  application()->dismissAllDialogs();
  // The closing dialog has to be off the screen before Play is tapped and Back is pressed, so that
  // both reach the line-up itself.
  runSeconds(0.5);
  auto* lineUp = top<FormationScreen>();
  ASSERT_NE(nullptr, lineUp);
  EXPECT_FALSE(lineUp->hasMatch());
  // The finished state: the two clubs of the last match still face each other, Play is gone.
  EXPECT_FALSE(lineUp->mBtPlay->isVisible());
  ASSERT_NE(nullptr, lineUp->mLabelNameTeam1);
  ASSERT_NE(nullptr, lineUp->mLabelNameTeam2);
  EXPECT_EQ(myName, lineUp->mLabelTitleTeam1->getString());
  EXPECT_EQ(theirName, lineUp->mLabelTitleTeam2->getString());
  EXPECT_EQ(theirName, lineUp->mLabelNameTeam2->getString());
  // Tapped at the same point as a visible Play button, and given the time a match needs to open.
  // Neither the stack nor the stored count of 38 may move.
  tap(kPlay);
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen PremierLeagueListScoreScreen FormationScreen", stack());
  EXPECT_EQ(38, SeasonStore::readLeague().countMatch);
  backKey();
  runSeconds(0.6);
  auto* standings = top<PremierLeagueListScoreScreen>();
  ASSERT_NE(nullptr, standings) << stack();
  // With all 38 matches played there is nothing to continue, and hiding the button here closes the
  // other way to a 39th match.
  EXPECT_FALSE(standings->mBtContinue->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, SeasonEndTest,
                         ::testing::Values(EndCase{"champion", true, "DialogFinishGame"},
                                           EndCase{"not_champion", false, "DialogNotify"}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

}  // namespace
