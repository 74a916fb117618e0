// The league's rules on plain records: the matchday's pairings, the strength rule, the
// computer's chance, the opponent of each match, the standings' order, the champion, the draw.
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "resources/Res.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

/// Twenty clubs in slot order whose ids are their positions.
std::vector<ClubRecord> slotsById() {
  std::vector<ClubRecord> clubs(LeagueRules::kClubs);
  // With id and position equal, a number in a test names the same club whether a rule reads it as
  // an id or as an index.
  for (int i = 0; i < LeagueRules::kClubs; ++i) clubs[i].mId = i;
  return clubs;
}

// Turns zero-based indices into the one-based slots the cases are written in. A space follows each
// pair, the last one included, so the expected strings must end with a space too.
std::string show(const std::vector<LeagueRules::Fixture>& fixtures) {
  std::ostringstream out;
  for (const auto& f : fixtures) out << f.home + 1 << "-" << f.away + 1 << " ";
  return out.str();
}

struct PairingCase {
  const char* name;
  int userSlot, opponentSlot;  // 1..20
  const char* fixtures;        // slots, home first
};
// GoogleTest finds this overload by argument lookup and prints the case's name on failure; without
// it the parameter would be dumped as raw bytes.
void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

class PairingTest : public ::testing::TestWithParam<PairingCase> {};

TEST_P(PairingTest, AdjacentSlotsPlayAndThePairingSlidesPastThePlayingClubs) {
  const PairingCase& c = GetParam();
  // `show` returns a std::string, so this compares text and not pointers, and it pins the order of
  // the fixtures and which club is at home as well as the pairs themselves.
  EXPECT_EQ(c.fixtures, show(LeagueRules::fixtures(slotsById(), c.userSlot - 1, c.opponentSlot - 1))) << c.name;
}

// The clubs left after removing the two playing ones are paired in slot order. With 4 and 5 taken,
// slot 3 is left without its neighbour and meets 6, then 7-8 follow; with 5 and 12 taken, the
// pairs before 5 keep their places, 6-7 to 10-11 are shifted by one, and from 13-14 on they are
// regular again. The generator's names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Slots, PairingTest,
    ::testing::Values(PairingCase{"user_5_opponent_12", 5, 12, "1-2 3-4 6-7 8-9 10-11 13-14 15-16 17-18 19-20 "},
                      PairingCase{"user_19_opponent_20", 19, 20, "1-2 3-4 5-6 7-8 9-10 11-12 13-14 15-16 17-18 "},
                      PairingCase{"user_20_opponent_1", 20, 1, "2-3 4-5 6-7 8-9 10-11 12-13 14-15 16-17 18-19 "},
                      PairingCase{"neighbours_4_and_5", 4, 5, "1-2 3-6 7-8 9-10 11-12 13-14 15-16 17-18 19-20 "},
                      PairingCase{"user_2_opponent_3", 2, 3, "1-4 5-6 7-8 9-10 11-12 13-14 15-16 17-18 19-20 "}),
    [](const ::testing::TestParamInfo<PairingCase>& testCase) { return testCase.param.name; });

TEST(LeagueRules, EveryOtherClubPlaysExactlyOnceWhereverTheTwoPlayingClubsStand) {
  const std::vector<ClubRecord> league = slotsById();
  for (int user = 0; user < LeagueRules::kClubs; ++user) {
    for (int opponent = 0; opponent < LeagueRules::kClubs; ++opponent) {
      if (user == opponent) continue;
      // A multiset keeps repeats, so a club paired twice counts 2 and fails; a plain set would
      // hide it.
      std::multiset<int> seen;
      for (const auto& f : LeagueRules::fixtures(league, user, opponent)) {
        seen.insert(f.home);
        seen.insert(f.away);
      }
      for (int club = 0; club < LeagueRules::kClubs; ++club) {
        const size_t expected = club == user || club == opponent ? 0 : 1;
        ASSERT_EQ(expected, seen.count(club)) << "user slot " << user + 1 << ", opponent slot " << opponent + 1
                                              << ": slot " << club + 1;
      }
    }
  }
}

// Evenly matched clubs split the ten draws 3 home, 4 drawn, 3 away. When just one is strong there
// is no draw: the weaker side wins on 0 and 1, the stronger on 2 to 9, whichever of them is at
// home.
TEST(LeagueRules, StrengthRuleOverEveryDraw) {
  using O = LeagueRules::Outcome;
  const O H = O::HomeWin, D = O::Draw, A = O::AwayWin;
  struct Row {
    bool homeStrong, awayStrong;
    O byDraw[10];
  };
  const Row rows[] = {
      {false, false, {H, H, H, D, D, D, D, A, A, A}},
      {true, true, {H, H, H, D, D, D, D, A, A, A}},
      {false, true, {H, H, A, A, A, A, A, A, A, A}},
      {true, false, {A, A, H, H, H, H, H, H, H, H}},
  };
  for (const Row& row : rows) {
    for (int r = 0; r < 10; ++r) {
      EXPECT_EQ(row.byDraw[r], LeagueRules::outcomeOf(row.homeStrong, row.awayStrong, r))
          << "home strong " << row.homeStrong << ", away strong " << row.awayStrong << ", r " << r;
    }
  }
}

TEST(LeagueRules, StrongClubsAreTheFirstSevenPicturesInBothLanguages) {
  for (int english : {1, 0}) {
    // `initRes` switches tables that outlive the test, so the clubs have to be fetched again after
    // each switch.
    Res::initRes(english);
    for (const ClubRecord& club : LeagueRules::allClubs()) {
      EXPECT_EQ(club.mId < 7, LeagueRules::isStrong(club)) << (english ? "en" : "vi") << " club " << club.mId;
    }
  }
  // The loop ends on Vietnamese; this leaves the English tables in place for the tests that run
  // next.
  Res::initRes(1);
}

TEST(LeagueRules, ScoreChanceByTheOpponentsTier) {
  // Vietnamese: both tables hold the same pictures, so the tiers are the ids.
  Res::initRes(0);
  // The tiers are ids 0-5, 6-11, 12-17 and 18-19. They do not follow `isStrong`: club 6 counts as
  // strong there but is in the second tier here.
  const int vietnamese[20] = {6, 6, 6, 6, 6, 6, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 2, 2};
  for (const ClubRecord& club : LeagueRules::allClubs()) {
    EXPECT_EQ(vietnamese[club.mId], LeagueRules::scoreChanceAgainst(club.mLogoFile)) << "vi club " << club.mId;
  }
  // English: the pictures of clubs 0, 2, 3, 4, 5 and 19 are not in the league avatars table.
  Res::initRes(1);
  // A picture missing from the table gets 2, the same as the lowest tier. So clubs 0 and 2 to 5
  // drop from 6 to 2, while club 19 reads 2 in either language.
  const int english[20] = {2, 6, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 2, 2};
  for (const ClubRecord& club : LeagueRules::allClubs()) {
    EXPECT_EQ(english[club.mId], LeagueRules::scoreChanceAgainst(club.mLogoFile)) << "en club " << club.mId;
  }
}

struct OpponentCase {
  int started, user, expected;
};

// `started` counts the matches already begun, so it is also the position pointed at for the next
// one: 0 to 19 for the first twenty matches, then 0 to 17 for the other eighteen. If that is the
// user's own position the next club is taken, as with 37 started and the user at 17: 37 - 20 = 17,
// hence 18.
TEST(LeagueRules, OpponentOfTheNextMatch) {
  const OpponentCase cases[] = {
      {0, 0, 1},     // the counter points at the user: the next club
      {25, 9, 5},    // from the 21st match, counter - 20
      {3, 9, 3},
      {19, 19, 0},   // the last club pointed at: wraps to the first, never past the list
      {39 - 20, 19, 0},
      {37, 17, 18},
      {38, 4, -1},   // the season is over: no 39th match
      {45, 4, -1},
      {5, 20, -1},   // a user position outside the list
      {5, -1, -1},
  };
  for (const OpponentCase& c : cases) {
    EXPECT_EQ(c.expected, LeagueRules::opponentIndex(c.started, c.user))
        << c.started << " matches started, user at " << c.user;
  }
}

TEST(LeagueRules, OverASeasonTheOpponentIsAlwaysAnotherClubOfTheLeague) {
  for (int user = 0; user < LeagueRules::kClubs; ++user) {
    for (int started = 0; started < LeagueRules::kMatches; ++started) {
      const int opponent = LeagueRules::opponentIndex(started, user);
      ASSERT_GE(opponent, 0) << "user " << user << " match " << started + 1;
      ASSERT_LT(opponent, LeagueRules::kClubs) << "user " << user << " match " << started + 1;
      ASSERT_NE(user, opponent) << "match " << started + 1;
    }
  }
}

struct SortCase {
  const char* name;
  std::vector<int> points;  // in slot order; ids are the positions
  std::vector<int> ids;     // after the sort
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class StandingsOrderTest : public ::testing::TestWithParam<SortCase> {};

// Only points are set, so the order among level clubs comes from the sort's own swaps. For 5, 5, 7
// the leader changes places with club 0, which lands behind club 1 and gives 2, 1, 0; a stable
// sort would give 2, 0, 1 and fail.
TEST_P(StandingsOrderTest, ExchangeSortOnPointsOnly) {
  const SortCase& c = GetParam();
  std::vector<ClubRecord> clubs(c.points.size());
  for (size_t i = 0; i < clubs.size(); ++i) {
    clubs[i].mId = static_cast<int>(i);
    clubs[i].mScore = c.points[i];
  }
  LeagueRules::sortByPoints(clubs);
  std::vector<int> ids;
  for (const ClubRecord& club : clubs) ids.push_back(club.mId);
  EXPECT_EQ(c.ids, ids) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Points, StandingsOrderTest,
    ::testing::Values(SortCase{"ties_reversed_by_the_exchanges", {5, 5, 7}, {2, 1, 0}},
                      SortCase{"all_level_keeps_slot_order", {0, 0, 0, 0}, {0, 1, 2, 3}},
                      SortCase{"already_sorted", {9, 6, 3}, {0, 1, 2}},
                      SortCase{"reversed", {1, 2, 3, 4}, {3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<SortCase>& testCase) { return testCase.param.name; });

TEST(LeagueRules, LevelOnPointsWithTheLeaderIsChampion) {
  // The list is deliberately left unsorted: the leaders stand at positions 3 and 7, so the answer
  // cannot depend on the champion being first.
  std::vector<ClubRecord> league = slotsById();
  league[3].mScore = 80;
  league[7].mScore = 80;
  EXPECT_TRUE(LeagueRules::isChampion(league, 7));
  EXPECT_TRUE(LeagueRules::isChampion(league, 3));
  EXPECT_FALSE(LeagueRules::isChampion(league, 0));
  EXPECT_FALSE(LeagueRules::isChampion(league, 99)) << "a user in no slot is not champion";
}

TEST(LeagueRules, ProvisionalDefeatAndItsCorrection) {
  ClubRecord user, opponent;
  user.mScore = 10;
  user.mWin = 3;
  user.mDraw = 1;
  user.mLost = 2;
  opponent.mScore = 4;
  opponent.mWin = 1;
  opponent.mDraw = 1;
  // Both rules change the records in place, so the starting values are copied first.
  const ClubRecord userBefore = user, opponentBefore = opponent;
  LeagueRules::provisionalDefeat(user, opponent);
  EXPECT_EQ(userBefore.mLost + 1, user.mLost);
  EXPECT_EQ(userBefore.mScore, user.mScore);
  EXPECT_EQ(opponentBefore.mScore + 3, opponent.mScore);
  EXPECT_EQ(opponentBefore.mWin + 1, opponent.mWin);
  // Must follow `provisionalDefeat`, since it takes that result back before giving the win. The
  // user's points go 10, 10, 13 and the opponent's 4, 7, 4; the user's losses go 2, 3, 2.
  LeagueRules::defeatBecomesWin(user, opponent);
  EXPECT_EQ(userBefore.mScore + 3, user.mScore);
  EXPECT_EQ(userBefore.mWin + 1, user.mWin);
  EXPECT_EQ(userBefore.mLost, user.mLost);
  EXPECT_EQ(opponentBefore.mScore, opponent.mScore);
  EXPECT_EQ(opponentBefore.mWin, opponent.mWin);
  EXPECT_EQ(opponentBefore.mLost + 1, opponent.mLost);
}

TEST(Rand48, DrawsWhatTheLibrarysGeneratorDrawsForTheSameSeed) {
  for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    Rand48 own(seed);
    // The library's generator keeps one state for the whole process, so it is seeded again for
    // each seed compared. The list includes both ends of the 32-bit range.
    srand48(static_cast<long>(seed));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(lrand48(), own.next()) << "seed " << seed << ", draw " << i;
  }
}

TEST(LeagueRules, TheDrawIsAPermutationThatASeedRepeats) {
  std::vector<ClubRecord> a = LeagueRules::allClubs(), b = a;
  Rand48 first(77), second(77);
  LeagueRules::shuffle(a, first);
  LeagueRules::shuffle(b, second);
  EXPECT_EQ(a, b);
  // A club drawn twice would collapse in the set and leave fewer than 20 ids.
  std::set<int> ids;
  for (const ClubRecord& club : a) ids.insert(club.mId);
  EXPECT_EQ(20u, ids.size());
  std::vector<ClubRecord> other = LeagueRules::allClubs();
  Rand48 third(78);
  LeagueRules::shuffle(other, third);
  // Different seeds could in principle give the same order, but 77 and 78 are fixed, so the result
  // is the same on every run.
  EXPECT_NE(a, other) << "another seed should give another draw";
}

}  // namespace
