// The world championship in the season store on the real SQLite file: the keys of a new
// championship, a matchday's writes, whole championships played batch by batch with the
// store checked after every one, and a damaged championship set aside.
#include "competition/championship/ChampionshipScenario.h"
#include "competition/SeasonStore.h"
#include "competition/StoreFixture.h"
#include "resources/ResDefault.h"
#include "engine/Store.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

namespace {

using Rules = ChampionshipRules;

// Base of every test here. The store, its transaction counter, storedTypes and the log come from
// StoreFixture; this class adds only a way to put a new championship into that store.
class ChampionshipStoreTest : public StoreFixture {
 protected:
  // Draws all the sides into their slots with a seeded shuffle and commits them, so the same seed
  // gives the same groups again. The assertion sits in a void helper: on failure it leaves only
  // this function, and the calling test goes on with whatever the store holds.
  void newChampionship(uint32_t seed, int myId) {
    std::vector<ClubRecord> sides = Rules::allSides();
    Rand48 random(seed);
    LeagueRules::shuffle(sides, random);
    ASSERT_TRUE(ChampionshipStore::commitNew(sides, myId));
  }
};

TEST_F(ChampionshipStoreTest, ANewChampionshipWritesExactlyItsKeysWithTheirTypesAsOneTransaction) {
  const long before = store->transactionCount();
  newChampionship(4, Nation::Brazil);
  EXPECT_EQ(before + 1, store->transactionCount());
  // The whole map is compared with the stored types, so a missing key, an extra key and a wrong
  // type all fail. With 9 integer and 2 text keys for each of 32 slots, plus these 5, it holds 32
  // * 11 + 5 = 357 entries.
  std::map<std::string, std::string> expected = {
      {"MyId", "integer"}, {"RoundTable", "integer"}, {"CountMatch", "integer"}, {"Final", "integer"},
      {"PathCount", "integer"}};
  for (int slot = 1; slot <= 32; ++slot) {
    for (const char* word : {"Id", "Score", "CountMatch", "CountGoal", "Goal1", "Goal2", "Win", "Draw", "Lost"}) {
      expected[SeasonStore::slotKey(word, slot)] = "integer";
    }
    for (const char* word : {"Name", "Logo"}) expected[SeasonStore::slotKey(word, slot)] = "text";
  }
  EXPECT_EQ(expected, storedTypes());
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  EXPECT_EQ(1, c.roundTable);
  EXPECT_EQ(0, c.countMatch);
  EXPECT_FALSE(c.finalStarted);
  EXPECT_EQ(Nation::Brazil, c.myId);
  EXPECT_EQ("", ChampionshipStore::check(c));
  EXPECT_TRUE(ChampionshipStore::ready());
}

TEST_F(ChampionshipStoreTest, WithNoStoredKeysThereIsNoChampionship) {
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  EXPECT_EQ(0, c.roundTable);
  EXPECT_EQ(0, c.countMatch);
  EXPECT_FALSE(c.finalStarted);
  EXPECT_TRUE(c.sides.empty());
  EXPECT_FALSE(ChampionshipStore::ready());
  EXPECT_EQ("", SeasonStore::readSlot(SeasonStore::kChampionshipSlots, 1, SeasonStore::kStandingsFields).mName);
}

TEST_F(ChampionshipStoreTest, TheFirstGroupMatchStoresTheDefeatAndEveryOtherGroupsFirstPairings) {
  newChampionship(9, Nation::Japan);
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  const int user = c.userIndex();
  const int opponent = Rules::opponentIndex(1, 0, false, c.sides, user);
  ChampionshipMatchday matchday;
  // The order is start, playOtherMatches, commit, and commitResult only after the match. The
  // counter is read just before commit, so the one transaction expected is commit's own.
  ASSERT_TRUE(matchday.start(c, Nation::Japan, c.sides[opponent].mId));
  Rand48 random(1);
  matchday.playOtherMatches(random);
  const long before = store->transactionCount();
  ASSERT_TRUE(matchday.commit());
  EXPECT_EQ(before + 1, store->transactionCount()) << "the whole matchday is one transaction";

  const ChampionshipStore::Championship after = ChampionshipStore::read();
  EXPECT_EQ(1, after.countMatch);
  // The commit stores the user's match as lost before it has been played: 3 points to the opponent
  // and a defeat to the user. Leaving the match therefore costs the points, and commitResult later
  // replaces this provisional result.
  EXPECT_EQ(3, after.sides[opponent].mScore);
  EXPECT_EQ(1, after.sides[opponent].mCountMatch);
  EXPECT_EQ(1, after.sides[user].mLost);
  EXPECT_EQ(0, after.sides[user].mCountMatch) << "the user's own counter stays 0";
  for (int g = 0; g < 8; ++g) {
    // The user's group is left out because its pairing follows the user's opponent, which need not
    // be the neighbouring slot. In the other groups the first pairings are slots 1 v 2 and 3 v 4,
    // and exactly one side of each pair must have a win.
    if (g == user / 4) continue;
    for (int k : {0, 2}) {
      const ClubRecord& a = after.sides[4 * g + k];
      const ClubRecord& b = after.sides[4 * g + k + 1];
      EXPECT_EQ(1, a.mWin + b.mWin) << "group " << g << ": sides " << k + 1 << " v " << k + 2;
    }
  }
  EXPECT_EQ("", ChampionshipStore::check(after));

  // A win turns the defeat round; the result is one more transaction.
  ASSERT_TRUE(matchday.commitResult(3, 1));
  const ChampionshipStore::Championship won = ChampionshipStore::read();
  EXPECT_EQ(3, won.sides[user].mScore);
  EXPECT_EQ(0, won.sides[opponent].mScore);
  EXPECT_EQ("", ChampionshipStore::check(won));
  EXPECT_FALSE(matchday.commitResult(3, 1)) << "a result is stored once";
}

TEST_F(ChampionshipStoreTest, NoMatchIsCountedWhenTheStageHasNoneLeftOrTheOpponentIsWrong) {
  newChampionship(2, Nation::Chile);
  ChampionshipStore::Championship c = ChampionshipStore::read();
  const int user = c.userIndex();
  // Picks another side of the user's own group: the slot before, or the group's last slot when the
  // user is first. Index 10 gives 9, and index 8 gives 11. The next line steps one whole group on
  // and wraps round, so index 30 gives 2.
  const int partnerInGroup = user % 4 == 0 ? user + 3 : user - 1;
  const int otherGroup = (user + 4) % 32;
  ChampionshipMatchday matchday;
  EXPECT_FALSE(matchday.start(c, Nation::Chile, c.sides[otherGroup].mId)) << "a side of another group";
  EXPECT_FALSE(matchday.start(c, Nation::Chile, Nation::Chile)) << "the user against itself";
  EXPECT_FALSE(matchday.start(c, 40, c.sides[partnerInGroup].mId)) << "a user in no slot";
  // Only the local copy is changed here and below. The store still holds the new championship,
  // which is why the last check can expect a stored count of 0.
  c.countMatch = 6;
  EXPECT_FALSE(matchday.start(c, Nation::Chile, c.sides[partnerInGroup].mId)) << "six matches played";
  c.roundTable = 6;
  EXPECT_FALSE(matchday.start(c, Nation::Chile, c.sides[partnerInGroup].mId)) << "no such stage";
  EXPECT_FALSE(matchday.isStarted());
  EXPECT_FALSE(matchday.commit());
  EXPECT_FALSE(matchday.commitResult(3, 0));
  EXPECT_EQ(0, ChampionshipStore::read().countMatch) << "nothing was stored";
}

struct PlayCase {
  const char* name;
  uint32_t seed;
  int userChance16;  // how often the user scores, in 16ths
  int giveUpOneIn;   // a match given up one time in this many (0 never)
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
// The fixture is already a GoogleTest test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WholeChampionshipTest : public ChampionshipStoreTest, public ::testing::WithParamInterface<PlayCase> {};

/// Championships played one batch at a time until one ends; after every batch the store holds
/// exactly what the batch meant to store, passes every check, and took one transaction.
TEST_P(WholeChampionshipTest, EveryBatchIsOneTransactionAndLeavesAChampionshipThatPassesItsChecks) {
  const PlayCase& p = GetParam();
  Rand48 random(p.seed);
  std::set<int> endings;  // the stage each championship ended in, 6 for a won final
  int batches = 0, matches = 0;
  for (int championships = 0; championships < 6; ++championships) {
    for (;;) {
      long transactions = 0;
      // Taken before the batch because the batch overwrites it: a new stage replaces the sides,
      // and an end clears the championship. The checks on the draw and on the final below need the
      // old state.
      ChampionshipStore::Championship before = ChampionshipStore::read();
      const int kind = championship::playNextBatch(
          random, p.userChance16, p.giveUpOneIn,
          [&](const championship::Step&) { transactions = store->transactionCount(); },
          [&](const championship::Step& step) {
            ASSERT_EQ(transactions + 1, store->transactionCount()) << championship::batchName(step.kind);
            const ChampionshipStore::Championship now = ChampionshipStore::read();
            ASSERT_EQ(championship::digestOf(step.expected), championship::digestOf(now))
                << championship::batchName(step.kind) << " in stage " << now.roundTable;
            ASSERT_EQ("", ChampionshipStore::check(now))
                << championship::batchName(step.kind) << " in stage " << now.roundTable << " match " << now.countMatch;
          });
      ASSERT_NE(championship::kNone, kind);
      // The assertions inside the callbacks return only from their lambdas. This check is what
      // stops the test after one of them has failed.
      ASSERT_FALSE(HasFatalFailure());
      ++batches;
      if (kind == championship::kMatchday) ++matches;
      if (kind == championship::kStage) {
        const auto now = ChampionshipStore::read();
        // Repeats the draw from the state before the batch and compares it slot by slot with the
        // stored one. Leaving the groups (stage 1) needs the user's id as well; later stages
        // follow from the sides alone.
        const auto drawn = before.roundTable == 1 ? Rules::roundOfSixteen(before.sides, before.myId)
                                                  : Rules::nextStage(before.sides);
        ASSERT_EQ(drawn.size(), now.sides.size());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].mId, now.sides[i].mId) << "slot " << i + 1;
      }
      if (kind == championship::kEnd) {
        // The stage must be tested first. Only in a final are there two sides, so that 1 -
        // userIndex is the other one; in the groups a user at index 9 would give -8.
        const bool wonFinal = before.roundTable == Rules::kFinal &&
                              before.sides[before.userIndex()].mGoal1 > before.sides[1 - before.userIndex()].mGoal1;
        endings.insert(wonFinal ? 6 : before.roundTable);
        break;
      }
    }
  }
  RecordProperty("batches", batches);
  RecordProperty("matches", matches);
  EXPECT_FALSE(endings.empty());
  // The last batch played was an end, so no championship may be left. The same empty state is what
  // lets playNextBatch begin the next championship in the loop above.
  EXPECT_EQ(0, ChampionshipStore::read().roundTable);
}

// The chances are 13, 8, 5 and 12 sixteenths, and the last player also gives up one match in four.
// The fixed seeds make each run repeat. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Players, WholeChampionshipTest,
                         ::testing::Values(PlayCase{"strong_user", 11, 13, 0}, PlayCase{"even_user", 12, 8, 0},
                                           PlayCase{"weak_user", 13, 5, 0}, PlayCase{"gives_up", 14, 12, 4}),
                         [](const ::testing::TestParamInfo<PlayCase>& param) { return param.param.name; });

TEST_F(ChampionshipStoreTest, AStrongUserWinsTheTitleAndAWeakOneGoesOutInTheGroups) {
  struct Case {
    int chance16;
    int endStage;  // 6: won the final
  };
  // The two extremes: 16 of 16 must win the final, 0 of 16 must end in stage 1. The second case
  // starts from the empty store that the first one's end leaves behind, and with a freshly seeded
  // generator.
  for (const Case& c : {Case{16, 6}, Case{0, 1}}) {
    Rand48 random(21);
    int lastStage = 0;
    bool finalWon = false;
    for (int kind = championship::kNone; kind != championship::kEnd;) {
      const ChampionshipStore::Championship before = ChampionshipStore::read();
      kind = championship::playNextBatch(random, c.chance16, 0, [](const championship::Step&) {},
                                         [](const championship::Step&) {});
      ASSERT_NE(championship::kNone, kind);
      if (kind == championship::kEnd) {
        lastStage = before.roundTable;
        const int u = before.userIndex();
        finalWon = lastStage == 5 && before.sides[u].mGoal1 > before.sides[1 - u].mGoal1;
      }
    }
    EXPECT_EQ(c.endStage, finalWon ? 6 : lastStage) << "user scoring " << c.chance16 << "/16";
  }
}

TEST_F(ChampionshipStoreTest, TheFinalIsMarkedStartedWithItsMatchdayAndAGivenUpFinalEndsOnContinue) {
  newChampionship(3, Nation::Spain);
  // Straight to a final between the user and one other side.
  std::vector<ClubRecord> finalists = {ChampionshipStore::read().sides[0], ChampionshipStore::read().sides[1]};
  // Only the ids are replaced, so the pair is the user and a different side whatever the shuffle
  // put in the first two slots.
  finalists[0].mId = Nation::Spain;
  finalists[1].mId = Nation::Italy;
  ASSERT_TRUE(ChampionshipStore::commitStage(Rules::kFinal, finalists));
  ChampionshipStore::Championship c = ChampionshipStore::read();
  ASSERT_EQ("", ChampionshipStore::check(c));
  EXPECT_EQ(Rules::Next::PlayMatch, ChampionshipStore::advance(c)) << "the final is still to play";
  EXPECT_EQ(Rules::kFinal, ChampionshipStore::read().roundTable);

  ChampionshipMatchday final;
  ASSERT_TRUE(final.start(c, Nation::Spain, Nation::Italy));
  Rand48 random(1);
  final.playOtherMatches(random);
  ASSERT_TRUE(final.commit());
  c = ChampionshipStore::read();
  EXPECT_TRUE(c.finalStarted) << "marked with its matchday, whether or not it is ever finished";
  EXPECT_EQ(1, c.countMatch);
  // Unlike a group match, which is stored as a defeat at once, a final is stored only as counted
  // and started, with both goal counts at 0.
  EXPECT_EQ(0, c.sides[0].mGoal1 + c.sides[1].mGoal1) << "a final has no provisional result";
  EXPECT_EQ("", ChampionshipStore::check(c));
  EXPECT_EQ(-1, Rules::opponentIndex(c.roundTable, c.countMatch, c.finalStarted, c.sides, 0)) << "no replay";
  ChampionshipMatchday replay;
  EXPECT_FALSE(replay.start(c, Nation::Spain, Nation::Italy));

  // A final counted whose mark was lost is a final played too.
  ChampionshipStore::Championship markLost = c;
  // Changes a copy, not the store. The count of 1 alone must be enough to end the championship.
  markLost.finalStarted = false;
  EXPECT_EQ(Rules::Next::ChampionshipOver,
            Rules::afterKnockoutContinue(markLost.roundTable, 1, false, markLost.sides, Nation::Spain));

  // Given up: Continue on the knockout screen ends the championship.
  EXPECT_EQ(Rules::Next::ChampionshipOver, ChampionshipStore::advance(c));
  c = ChampionshipStore::read();
  EXPECT_EQ(0, c.roundTable);
  EXPECT_FALSE(c.finalStarted);
}

TEST_F(ChampionshipStoreTest, MovingToTheRoundOfSixteenWritesTheDrawAndTheStageInOneTransaction) {
  newChampionship(6, Nation::Ghana);
  Rand48 random(8);
  // The count rises with the matchday, not with its result. The loop therefore stops while the
  // sixth match still stands as the provisional defeat, and the five results before it must carry
  // the user through.
  while (ChampionshipStore::read().countMatch < 6) {
    championship::playNextBatch(random, 16, 0, [](const championship::Step&) {}, [](const championship::Step&) {});
  }
  const ChampionshipStore::Championship groups = ChampionshipStore::read();
  const long before = store->transactionCount();
  ASSERT_EQ(Rules::Next::NextStage, ChampionshipStore::advance(groups));
  EXPECT_EQ(before + 1, store->transactionCount());
  const ChampionshipStore::Championship sixteen = ChampionshipStore::read();
  EXPECT_EQ(2, sixteen.roundTable);
  EXPECT_EQ(0, sixteen.countMatch);
  EXPECT_EQ("", ChampionshipStore::check(sixteen));
  const std::vector<ClubRecord> drawn = Rules::roundOfSixteen(groups.sides, Nation::Ghana);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(drawn[i].mId, sixteen.sides[i].mId);
    EXPECT_EQ(0, sixteen.sides[i].mGoal1 + sixteen.sides[i].mGoal2);
  }
}

TEST_F(ChampionshipStoreTest, ANameLongerThanAScreenShowsIsReadCutAndSetsTheChampionshipAside) {
  newChampionship(5, Nation::Iran);
  store->setStringForKey("Name9", std::string(10000000, 'x'));
  store->flush();
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  // Reading keeps one character more than the limit, 65 for a limit of 64, so the check can tell a
  // name that is too long from one that just fits.
  EXPECT_EQ(SeasonStore::kMaxTextLength + 1, c.sides[8].mName.size());
  EXPECT_NE(std::string::npos, ChampionshipStore::check(c).find("longer than 64 characters"));
  // A call to ready has an effect: it sets a championship that fails its checks aside, so the read
  // after it finds none. The check for the reason has to come before it.
  EXPECT_FALSE(ChampionshipStore::ready());
  EXPECT_EQ(0, ChampionshipStore::read().roundTable);
}

struct DamageCase {
  const char* name;
  const char* key;
  int value;
  const char* problem;  // part of the reason logged
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
class ChampionshipDamageTest : public ChampionshipStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ChampionshipDamageTest, AnUnreadableChampionshipIsSetAsideAndANewOneOffered) {
  const DamageCase& d = GetParam();
  newChampionship(5, Nation::Iran);
  Rand48 random(2);
  for (int i = 0; i < 4; ++i) {  // two group matches with their results
    championship::playNextBatch(random, 8, 0, [](const championship::Step&) {}, [](const championship::Step&) {});
  }
  ASSERT_EQ("", ChampionshipStore::check(ChampionshipStore::read()));
  // Overwrites a single integer in a championship that has just passed its checks, so the problem
  // found below comes from this key alone.
  store->setIntegerForKey(d.key, d.value);
  store->flush();
  EXPECT_NE(std::string::npos, ChampionshipStore::check(ChampionshipStore::read()).find(d.problem));
  EXPECT_FALSE(ChampionshipStore::ready());
  EXPECT_EQ(0, ChampionshipStore::read().roundTable) << "the menu now offers a new championship";
  EXPECT_EQ(1u, log.linesStartingWith("championship in ").size());
}

// The last two values lie at or near the largest int: 2147483647 + 1 no longer fits, nor does
// 2147483600 + 48. They must be reported as impossible results, while 9 wins, a small number, is
// reported through the comparison with the matches played.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChampionshipDamageTest,
    ::testing::Values(DamageCase{"duplicate_id", "Id2", -5, "not one of 0..31"},
                      DamageCase{"too_many_matches", "CountMatch", 7, "matches started"},
                      DamageCase{"win_without_loss", "Win3", 9, "results after"},
                      DamageCase{"points_for_nothing", "Score4", 1, "points"},
                      DamageCase{"no_stage", "RoundTable", 9, "not one of 1..5"},
                      DamageCase{"user_in_no_slot", "MyId", 40, "in no slot"},
                      DamageCase{"wins_no_season_holds", "Win3", 2147483647, "impossible results"},
                      DamageCase{"losses_no_season_holds", "Lost5", 2147483600, "impossible results"}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

}  // namespace
