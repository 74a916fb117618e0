// The season store on the real SQLite file: every key of a new league season with its type,
// slot keys, the checks a stored season must pass, and each batch as one transaction that a
// full disk leaves wholly unsaved.
#include "competition/league/LeagueMatchday.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "competition/FullDisk.h"
#include "competition/SeasonStore.h"
#include "competition/StoreFixture.h"
#include "engine/Store.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <map>

namespace {

// Tests of saving and reading a season run from plain key names up to whole matchdays. Tests that
// need storage derive from SeasonStoreTest, whose drawnClubs and playMatchday build a season
// through SeasonStore and LeagueMatchday. They then read it back with readLeague and judge it with
// checkLeague. A matchday goes through start, playOtherFixtures, commit and commitResult in that
// order. The damage and long-text tests overwrite single keys of a sound season and expect
// leagueSeasonReady to refuse it and clear RoundTablePre.
struct KeyCase {
  const char* word;
  int slot;
  const char* key;
};

TEST(SeasonStoreKeys, SlotKeysAreTheWordThenTheNumber) {
  // The number is appended in decimal with nothing between, so a word that itself ends in a digit
  // runs into it: Goal1 for slot 1 gives Goal11, which is not a slot 11 of Goal.
  const KeyCase cases[] = {{"WinPre", 20, "WinPre20"}, {"Goal1", 1, "Goal11"}, {"IdPre", 1, "IdPre1"},
                           {"Id", 32, "Id32"},         {"NamePre", 20, "NamePre20"}};
  for (const KeyCase& c : cases) EXPECT_EQ(c.key, SeasonStore::slotKey(c.word, c.slot));
}

class SeasonStoreTest : public StoreFixture {
 protected:
  // The order of the clubs depends on the seed, and the position in the returned list decides the
  // slot: index 0 is stored under slot 1.
  std::vector<ClubRecord> drawnClubs(uint32_t seed) {
    std::vector<ClubRecord> clubs = LeagueRules::allClubs();
    Rand48 random(seed);
    LeagueRules::shuffle(clubs, random);
    return clubs;
  }

  /// Plays the next matchday as the league match does; the user wins when asked.
  void playMatchday(Rand48& random, bool userWins) {
    // The league is read from the store again for each matchday, so the fixture follows the stored
    // match count and a loop over this helper also tests that each result was saved.
    const SeasonStore::League league = SeasonStore::readLeague();
    const int user = LeagueRules::indexOfId(league.clubs, league.myId);
    const int opponent = LeagueRules::opponentIndex(league.countMatch, user);
    // A negative index means no opponent was found, and it must stop here before it is used to
    // index the clubs. ASSERT leaves only this helper, which is why it returns void.
    ASSERT_GE(opponent, 0);
    LeagueMatchday matchday;
    ASSERT_TRUE(matchday.start(league, league.myId, league.clubs[opponent].mId));
    matchday.playOtherFixtures(random);
    ASSERT_TRUE(matchday.commit());
    ASSERT_TRUE(matchday.commitResult(userWins));
  }
};

TEST_F(SeasonStoreTest, ANewSeasonWritesExactlyTheLeagueKeysWithTheirTypes) {
  const std::vector<ClubRecord> clubs = drawnClubs(5);
  ASSERT_TRUE(SeasonStore::commitNewLeague(clubs, 7));

  // The map grows to 183 keys: these three for the season and nine for each of the 20 slots.
  // CountMatchPre without a number counts the season's matchdays, while CountMatchPre1 to
  // CountMatchPre20 belong to the clubs.
  std::map<std::string, std::string> expected = {
      {"MyIdPre", "integer"}, {"CountMatchPre", "integer"}, {"RoundTablePre", "integer"}};
  const char* integers[] = {"IdPre", "ScorePre", "CountMatchPre", "CountGoalPre", "WinPre", "DrawPre", "LostPre"};
  for (int slot = 1; slot <= 20; ++slot) {
    for (const char* word : integers) expected[SeasonStore::slotKey(word, slot)] = "integer";
    expected[SeasonStore::slotKey("NamePre", slot)] = "text";
    expected[SeasonStore::slotKey("LogoPre", slot)] = "text";
  }
  // Comparing whole maps fails on a surplus key as well as on a missing one or a wrong type. A new
  // field in the slot format must therefore be added to the lists above.
  EXPECT_EQ(expected, storedTypes());

  EXPECT_EQ(7, store->getIntegerForKey("MyIdPre"));
  EXPECT_EQ(0, store->getIntegerForKey("CountMatchPre"));
  EXPECT_EQ(1, store->getIntegerForKey("RoundTablePre"));
  for (int slot = 1; slot <= 20; ++slot) {
    const ClubRecord& club = clubs[slot - 1];
    EXPECT_EQ(club.mId, store->getIntegerForKey(SeasonStore::slotKey("IdPre", slot).c_str())) << slot;
    EXPECT_EQ(club.mName, store->getStringForKey(SeasonStore::slotKey("NamePre", slot).c_str())) << slot;
    EXPECT_EQ(club.mLogoFile, store->getStringForKey(SeasonStore::slotKey("LogoPre", slot).c_str())) << slot;
  }
  const SeasonStore::League league = SeasonStore::readLeague();
  EXPECT_EQ(clubs, league.clubs);
  EXPECT_EQ("", SeasonStore::checkLeague(league));
}

TEST_F(SeasonStoreTest, WithNoStoredKeysNothingExists) {
  // An absent key reads as 0, false or empty text. A new season stores 1 in RoundTablePre, so 0
  // there can stand for no season.
  EXPECT_EQ(0, store->getIntegerForKey("RoundTable"));
  EXPECT_EQ(0, store->getIntegerForKey("RoundTablePre"));
  EXPECT_EQ(0, store->getIntegerForKey("CountMatchPre"));
  EXPECT_FALSE(store->getBoolForKey("Final"));
  EXPECT_EQ("", SeasonStore::readSlot(SeasonStore::kLeagueSlots, 3, SeasonStore::kStandingsFields).mName);
  EXPECT_FALSE(SeasonStore::leagueSeasonReady());
}

TEST_F(SeasonStoreTest, TheTwoLegFormReadsIdsAndGoalsAndLeavesTheStandingsAtZero) {
  eng::Store::Batch batch;
  ClubRecord side;
  side.mId = 12;
  side.mName = "Usa";
  side.mLogoFile = "W/Usa.jpg";
  side.mScore = 9;
  side.mWin = 3;
  side.mGoal1 = 2;
  side.mGoal2 = 4;
  // The standings are written too, with 9 points and 3 wins, so the zeros expected at the end can
  // come only from the fields left out of the read, not from missing keys.
  SeasonStore::writeSlot(batch, SeasonStore::kChampionshipSlots, 4,
                         side, SeasonStore::kStandingsFields | SeasonStore::kTwoLegFields);
  ASSERT_TRUE(store->commit(batch));
  // Goal14 is the word Goal1 followed by slot 4; the championship's slots carry no Pre in their
  // keys.
  EXPECT_EQ(2, store->getIntegerForKey("Goal14"));
  const ClubRecord read = SeasonStore::readSlot(SeasonStore::kChampionshipSlots, 4, SeasonStore::kTwoLegFields);
  EXPECT_EQ(12, read.mId);
  EXPECT_EQ("Usa", read.mName);
  EXPECT_EQ(2, read.mGoal1);
  EXPECT_EQ(4, read.mGoal2);
  EXPECT_EQ(0, read.mScore);
  EXPECT_EQ(0, read.mWin);
}

TEST_F(SeasonStoreTest, EachBatchIsOneTransaction) {
  // Counts are compared with this starting value, so transactions made before the test do not
  // matter.
  const long before = store->transactionCount();
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(1), 3));
  EXPECT_EQ(before + 1, store->transactionCount()) << "a new season";
  const SeasonStore::League league = SeasonStore::readLeague();
  LeagueMatchday matchday;
  const int user = LeagueRules::indexOfId(league.clubs, 3);
  // The 0 is the match count of a season just begun, which selects the first fixture.
  ASSERT_TRUE(matchday.start(league, 3, league.clubs[LeagueRules::opponentIndex(0, user)].mId));
  Rand48 random(9);
  matchday.playOtherFixtures(random);
  ASSERT_TRUE(matchday.commit());
  EXPECT_EQ(before + 2, store->transactionCount()) << "a matchday";
  ASSERT_TRUE(matchday.commitResult(true));
  EXPECT_EQ(before + 3, store->transactionCount()) << "a result";
  ASSERT_TRUE(SeasonStore::commitLeagueReset());
  EXPECT_EQ(before + 4, store->transactionCount()) << "New";
}

TEST_F(SeasonStoreTest, AMatchdayStoresTheProvisionalDefeatAndTheOtherResultsTogether) {
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(2), 11));
  const SeasonStore::League before = SeasonStore::readLeague();
  const int user = LeagueRules::indexOfId(before.clubs, 11);
  const int opponent = LeagueRules::opponentIndex(0, user);
  LeagueMatchday matchday;
  ASSERT_TRUE(matchday.start(before, 11, before.clubs[opponent].mId));
  Rand48 random(4);
  matchday.playOtherFixtures(random);
  ASSERT_TRUE(matchday.commit());

  const SeasonStore::League after = SeasonStore::readLeague();
  EXPECT_EQ(1, after.countMatch);
  // Until commitResult is called the user's match counts as lost: one defeat for the user and
  // three points for the opponent, so all 20 clubs already have one result and the stored season
  // passes its check.
  EXPECT_EQ(1, after.clubs[user].mLost) << "the user's provisional defeat";
  EXPECT_EQ(3, after.clubs[opponent].mScore) << "the opponent's provisional win";
  for (size_t i = 0; i < after.clubs.size(); ++i) {
    EXPECT_EQ(1, after.clubs[i].played()) << "slot " << i + 1 << " should have one result";
  }
  EXPECT_EQ("", SeasonStore::checkLeague(after));

  // A win at the end corrects the defeat; nothing else changes.
  ASSERT_TRUE(matchday.commitResult(true));
  const SeasonStore::League won = SeasonStore::readLeague();
  // The correction replaces the provisional result instead of adding a second one: the user goes
  // from 0 points and one defeat to 3 and none, the opponent from 3 and none to 0 and one.
  EXPECT_EQ(3, won.clubs[user].mScore);
  EXPECT_EQ(0, won.clubs[user].mLost);
  EXPECT_EQ(1, won.clubs[opponent].mLost);
  EXPECT_EQ(0, won.clubs[opponent].mScore);
  for (size_t i = 0; i < won.clubs.size(); ++i) {
    if (static_cast<int>(i) != user && static_cast<int>(i) != opponent) {
      EXPECT_EQ(after.clubs[i], won.clubs[i]);
    }
  }
  EXPECT_EQ("", SeasonStore::checkLeague(won));
}

TEST_F(SeasonStoreTest, ASeasonOf38MatchesKeepsItsInvariantsAfterEveryMatchday) {
  // The user's club here has id 0, so zero must count as a real id and not as a missing one.
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(3), 0));
  Rand48 random(21);
  for (int n = 1; n <= LeagueRules::kMatches; ++n) {
    // The user wins matchdays 3, 6 and so on up to 36, which gives the 12 wins and 26 defeats
    // expected at the end.
    playMatchday(random, n % 3 == 0);
    const SeasonStore::League league = SeasonStore::readLeague();
    ASSERT_EQ(n, league.countMatch);
    ASSERT_EQ("", SeasonStore::checkLeague(league)) << "after matchday " << n;
  }
  const SeasonStore::League ended = SeasonStore::readLeague();
  const int user = LeagueRules::indexOfId(ended.clubs, 0);
  EXPECT_EQ(12, ended.clubs[user].mWin);
  EXPECT_EQ(26, ended.clubs[user].mLost);
  LeagueMatchday extra;
  // The remainder wraps from the last slot to the first, so the opponent named is another club in
  // the league and the refusal is not due to a club meeting itself.
  EXPECT_FALSE(extra.start(ended, 0, ended.clubs[(user + 1) % 20].mId)) << "no 39th match";
}

struct DamageCase {
  // This becomes the end of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const char* key;
  int value;
  const char* reason;
};
// GoogleTest finds this by argument lookup and prints the case's name in its reports instead of
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SeasonDamageTest : public SeasonStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SeasonDamageTest, AnUnreadableSeasonIsSetAsideAndANewOneOffered) {
  const DamageCase& c = GetParam();
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(6), 4));
  Rand48 random(2);
  // One matchday is played first so that there are results for the stored counts to disagree with.
  playMatchday(random, false);
  store->setIntegerForKey(c.key, c.value);
  store->flush();
  // Lines logged so far are dropped, so the single line expected below must come from
  // leagueSeasonReady.
  log.takeLines();
  EXPECT_FALSE(SeasonStore::leagueSeasonReady()) << c.name;
  EXPECT_EQ(0, store->getIntegerForKey("RoundTablePre")) << c.name;
  const std::vector<std::string> lines = log.takeLines();
  ASSERT_EQ(1u, lines.size()) << c.name;
  EXPECT_NE(std::string::npos, lines[0].find("is not readable")) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find(c.reason)) << lines[0];
}

// Each value breaks one rule after a single matchday: -1 is no club id, nine wins would need at
// least 27 points, 39 is one more than the season's 38 matches, a count of 2 is ahead of the one
// matchday played, and no club has id 25.
INSTANTIATE_TEST_SUITE_P(
    Keys, SeasonDamageTest,
    ::testing::Values(DamageCase{"a_club_twice", "IdPre2", -1, "not one of 0..19"},
                      DamageCase{"a_result_lost", "WinPre5", 9, "points"},
                      DamageCase{"too_many_matches", "CountMatchPre", 39, "matches started"},
                      DamageCase{"counter_ahead_of_results", "CountMatchPre", 2, "results after 2 matchdays"},
                      DamageCase{"user_in_no_slot", "MyIdPre", 25, "in no slot"}),
    [](const ::testing::TestParamInfo<DamageCase>& testCase) { return testCase.param.name; });

// Counts no season can hold, chosen so that every sum of the check wraps back to what a sound
// season gives: three clubs get about 1.43 billion wins and as many losses, one draw more or two
// fewer, so that 3 W + D, the results, the wins and the losses all come round again in 32 bits.
TEST_F(SeasonStoreTest, CountsNoSeasonCanHoldAreDamageBeforeAnySumIsMade) {
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(6), 4));
  Rand48 random(2);
  for (int i = 0; i < 8; ++i) playMatchday(random, i % 2 == 0);
  const SeasonStore::League sound = SeasonStore::readLeague();
  // The season must pass before it is altered, so the later failure is due to the altered counts
  // alone.
  ASSERT_EQ("", SeasonStore::checkLeague(sound));
  // Three clubs other than the user's, the last with two draws to give up.
  std::vector<int> slots;
  // This loop takes two clubs with fewer than two draws and the next takes one with at least two.
  // The conditions exclude each other, so no club is picked twice, and the third club's draws stay
  // at zero or more after two are taken away.
  for (int i = 0; i < LeagueRules::kClubs && slots.size() < 2; ++i) {
    if (sound.clubs[i].mId != sound.myId && sound.clubs[i].mDraw < 2) slots.push_back(i);
  }
  for (int i = 0; i < LeagueRules::kClubs && slots.size() < 3; ++i) {
    if (sound.clubs[i].mId != sound.myId && sound.clubs[i].mDraw >= 2) slots.push_back(i);
  }
  ASSERT_EQ(3u, slots.size());
  const int wins[] = {1431655765, 1431655765, 1431655766};  // together 2^32
  // For the first two clubs 3 x 1431655765 + 1 = 4294967296, and for the third 3 x 1431655766 - 2
  // gives the same, which is 2^32. The draws added sum to 0, so their total over the league does
  // not move either.
  const int draws[] = {1, 1, -2};                            // 3 W + D is 2^32 more for each
  for (int k = 0; k < 3; ++k) {
    const ClubRecord& club = sound.clubs[slots[k]];
    const int slot = slots[k] + 1;
    store->setIntegerForKey(SeasonStore::slotKey("WinPre", slot).c_str(), club.mWin + wins[k]);
    store->setIntegerForKey(SeasonStore::slotKey("DrawPre", slot).c_str(), club.mDraw + draws[k]);
    store->setIntegerForKey(SeasonStore::slotKey("LostPre", slot).c_str(), club.mLost + wins[k]);
  }
  store->flush();
  log.takeLines();
  const std::string problem = SeasonStore::checkLeague(SeasonStore::readLeague());
  // The wording matters: it shows that the range check refused the season, not one of the sums.
  EXPECT_NE(std::string::npos, problem.find("outside what a season holds")) << problem;
  EXPECT_FALSE(SeasonStore::leagueSeasonReady());
  EXPECT_EQ(0, store->getIntegerForKey("RoundTablePre")) << "set aside";
}

struct LongTextCase {
  const char* name;
  const char* word;
  size_t length;
  // Whether the season should still be accepted with a text of this length.
  bool fits;
};
void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class SeasonLongTextTest : public SeasonStoreTest, public ::testing::WithParamInterface<LongTextCase> {};

// A name or picture path is read only up to one character past the longest a slot may hold, and
// a longer one sets the season aside: a name of millions of characters never reaches a screen.
TEST_P(SeasonLongTextTest, IsReadCutAndALongerOneSetsTheSeasonAside) {
  const LongTextCase& c = GetParam();
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(6), 4));
  store->setStringForKey(SeasonStore::slotKey(c.word, 7).c_str(), std::string(c.length, 'x'));
  store->flush();
  // The league is read before leagueSeasonReady is called, because that call sets a bad season
  // aside and the cut text could no longer be examined.
  const SeasonStore::League league = SeasonStore::readLeague();
  const ClubRecord& club = league.clubs[6];
  const std::string& read = std::string(c.word) == "NamePre" ? club.mName : club.mLogoFile;
  // One character past the limit is kept so that the check can tell a text that is too long from
  // one that just fits: 64 reads as 64, while 65 and ten million both read as 65.
  EXPECT_EQ(std::min(c.length, SeasonStore::kMaxTextLength + 1), read.size()) << c.name;
  EXPECT_EQ(c.fits, SeasonStore::leagueSeasonReady()) << c.name;
  EXPECT_EQ(c.fits ? 1 : 0, store->getIntegerForKey("RoundTablePre")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SeasonLongTextTest,
    ::testing::Values(LongTextCase{"name_of_64", "NamePre", 64, true},
                      LongTextCase{"name_of_65", "NamePre", 65, false},
                      LongTextCase{"name_of_ten_million", "NamePre", 10000000, false},
                      LongTextCase{"picture_of_a_million", "LogoPre", 1000000, false}),
    [](const ::testing::TestParamInfo<LongTextCase>& testCase) { return testCase.param.name; });

TEST(SeasonStoreText, FitsCountsCharactersNotBytes) {
  std::string vietnamese;
  // The result is 64 characters in 128 bytes, so a limit counted in bytes would refuse it; one
  // more letter makes 65 characters and must fail.
  for (int i = 0; i < 64; ++i) vietnamese += "\xc4\x91";  // "đ", two bytes each
  EXPECT_TRUE(SeasonStore::textFits(vietnamese));
  EXPECT_FALSE(SeasonStore::textFits(vietnamese + "a"));
}

TEST_F(SeasonStoreTest, AFullDiskLeavesTheLastSeasonAndTheMatchCanStillSaveItself) {
  ASSERT_TRUE(SeasonStore::commitNewLeague(drawnClubs(8), 9));
  const SeasonStore::League before = SeasonStore::readLeague();
  const int user = LeagueRules::indexOfId(before.clubs, 9);
  LeagueMatchday matchday;
  ASSERT_TRUE(matchday.start(before, 9, before.clubs[LeagueRules::opponentIndex(0, user)].mId));
  Rand48 random(3);
  matchday.playOtherFixtures(random);

  // It starts as true so that only the return value of commit can make it false. It is declared
  // outside the block so that the checks run once FullDisk has ended.
  bool stored = true;
  {
    const FullDisk full;  // every write of the batch's pages fails
    stored = matchday.commit();
  }

  EXPECT_FALSE(stored);
  EXPECT_FALSE(log.linesStartingWith("settings store: cannot").empty()) << "the failure is logged";
  const SeasonStore::League unsaved = SeasonStore::readLeague();
  EXPECT_EQ(before.countMatch, unsaved.countMatch) << "reads show the last committed state";
  EXPECT_EQ(before.clubs, unsaved.clubs) << "reads show the last committed state";

  // With room again, the end of the match stores the whole matchday with its real result.
  ASSERT_TRUE(matchday.commitResult(true));
  const SeasonStore::League after = SeasonStore::readLeague();
  EXPECT_EQ(1, after.countMatch);
  EXPECT_EQ(3, after.clubs[user].mScore);
  EXPECT_EQ("", SeasonStore::checkLeague(after));
}

}  // namespace
