// The world championship's rules on plain records: the sides and their groups, the group
// table's order, the user's opponents, the other matches of a matchday, the group decision and
// the round of sixteen, ties over two legs, the second leg's goal target, the stages' strength
// and what Continue leads to.
#include "competition/championship/ChampionshipRules.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "resources/Res.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using Rules = ChampionshipRules;
using Next = ChampionshipRules::Next;

/// Sides whose ids are their positions, with the given points (3 a win).
std::vector<ClubRecord> withPoints(const std::vector<int>& points) {
  std::vector<ClubRecord> sides;
  for (int p : points) {
    ClubRecord side;
    // The id is the number of sides already in the list, so it equals the side's position. The
    // tests below lean on this: an id in a result tells which slot the side came from.
    side.mId = static_cast<int>(sides.size());
    side.mName = "Side" + std::to_string(side.mId);
    side.mLogoFile = "W/Side.jpg";
    side.mScore = p;
    // Integer division: 7 points count as 2 wins and 5 points as 1. That is enough here, since
    // these lists are compared by points.
    side.mWin = p / 3;
    sides.push_back(side);
  }
  return sides;
}

/// 32 sides with ids = positions; group g has the points of `group` (others get 0).
std::vector<ClubRecord> championshipWith(int groupIndex, const std::vector<int>& group) {
  // The 32 sides start at 0 points and the chosen group's slots are then overwritten. Group 2
  // starts at index 2 * 4 = 8, so its points land on indexes 8 to 11; `group` must not hold more
  // than four entries.
  std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  int i = groupIndex * Rules::kGroupSize;
  for (int p : group) sides[i++].mScore = p;
  // Other groups: a clear order, the lowest slot first (9, 6, 3, 0).
  for (int g = 0; g < Rules::kGroups; ++g) {
    // Leaves the points written above alone. Without this the group under test would be reset to
    // 9, 6, 3, 0 like the others.
    if (g == groupIndex) continue;
    for (int k = 0; k < Rules::kGroupSize; ++k) sides[g * Rules::kGroupSize + k].mScore = 9 - 3 * k;
  }
  return sides;
}

// A space follows each id, the last one included, so a string compared with this result must end
// with a space too, as in "0 1 2 3 ".
std::string idsOf(const std::vector<ClubRecord>& sides) {
  std::ostringstream out;
  for (const ClubRecord& s : sides) out << s.mId << " ";
  return out.str();
}

TEST(ChampionshipRules, TheSidesAreTheChampionshipAvatarsAndTheirDrawIsAPermutation) {
  const std::vector<ClubRecord> sides = Rules::allSides();
  ASSERT_EQ(32u, sides.size());
  // Nation values serve as indexes here, so the list has to keep the order of that enumeration.
  EXPECT_EQ(Res::getImgAvatarCham(Nation::Usa), sides[Nation::Usa].mLogoFile);
  EXPECT_EQ("Usa", sides[Nation::Usa].mName);
  EXPECT_EQ("Algeria", sides[Nation::Algeria].mName);
  std::vector<ClubRecord> drawn = sides;
  // A fixed seed repeats the same draw in each run, so the check that the order has changed cannot
  // fail by chance.
  Rand48 random(77);
  LeagueRules::shuffle(drawn, random);
  std::set<int> ids;
  for (const ClubRecord& s : drawn) ids.insert(s.mId);
  // A set drops duplicates, so 32 entries mean that the shuffle neither lost a side nor doubled
  // one.
  EXPECT_EQ(32u, ids.size());
  EXPECT_NE(idsOf(sides), idsOf(drawn)) << "the draw moves the sides";
  // Groups are blocks of four slots: slots 1-4 group A ... 29-32 group H.
  const auto groups = Rules::groupsOf(drawn);
  ASSERT_EQ(8u, groups.size());
  for (int g = 0; g < 8; ++g) {
    ASSERT_EQ(4u, groups[g].size());
    // The list is cut as it was drawn, with no sorting inside a group: side 1 of group 2 has to be
    // drawn[9].
    for (int k = 0; k < 4; ++k) EXPECT_EQ(drawn[4 * g + k].mId, groups[g][k].mId) << "group " << g << " side " << k;
  }
}

// One group before and after sorting. As ids are positions, sortedIds reads as the old slots in
// their new order.
struct SortCase {
  const char* name;
  std::vector<int> points;  // slot order
  const char* sortedIds;
};
// GoogleTest picks this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
class GroupSortTest : public ::testing::TestWithParam<SortCase> {};

// Level sides need not keep their slot order. With {5, 5, 7, 0}, side 2 trades places with side 0
// and the result is 2 1 0 3, where a stable sort would give 2 0 1 3. Changing the sorting method
// can therefore change who finishes second.
TEST_P(GroupSortTest, HighestPointsFirstTiesAsTheExchangesLeaveThem) {
  std::vector<ClubRecord> group = withPoints(GetParam().points);
  Rules::sortGroup(group);
  EXPECT_EQ(GetParam().sortedIds, idsOf(group));
}

INSTANTIATE_TEST_SUITE_P(Points, GroupSortTest,
                         ::testing::Values(SortCase{"all_level", {0, 0, 0, 0}, "0 1 2 3 "},
                                           SortCase{"reversed", {0, 3, 6, 9}, "3 2 1 0 "},
                                           SortCase{"five_five_seven", {5, 5, 7, 0}, "2 1 0 3 "},
                                           SortCase{"two_ties", {3, 6, 3, 6}, "1 3 2 0 "},
                                           SortCase{"sorted", {9, 6, 3, 0}, "0 1 2 3 "}),
                         [](const ::testing::TestParamInfo<SortCase>& param) { return param.param.name; });

TEST(ChampionshipRules, GroupOpponentIsTheFirstNotYetMetThenTheFirstMetOnce) {
  struct Case {
    int user;
    int counts[4];  // matches against the user of slots 4..7 (the user's own entry is ignored)
    int opponent;
  };
  // With user 6 and counts {2, 1, 0, 2}, slots 4 and 7 have been met twice and slot 6 is the user,
  // so slot 5, met once, is next. When the three others have been met twice the answer is -1.
  const Case cases[] = {{5, {1, 0, 0, 0}, 6}, {5, {0, 0, 0, 0}, 4}, {4, {0, 1, 1, 0}, 7},
                        {7, {1, 1, 1, 0}, 4}, {6, {2, 1, 0, 2}, 5}, {5, {2, 0, 2, 2}, -1}};
  for (const Case& c : cases) {
    // Twelve sides make three groups with the user's in the middle, so a search that leaves the
    // block 4 to 7 on either side would show up as a wrong slot.
    std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int k = 0; k < 4; ++k) sides[4 + k].mCountMatch = c.counts[k];
    // A count of 0 on the user's own slot looks like a side not yet met, so the search has to skip
    // it: user 5 with {2, 0, 2, 2} gets -1, not 5.
    sides[c.user].mCountMatch = 0;
    EXPECT_EQ(c.opponent, Rules::groupOpponent(sides, c.user)) << "user at " << c.user;
  }
}

// Plays the six matchdays from each of the 32 possible user slots, because both the order of
// opponents and the pairings of the remaining sides depend on where the user stands.
TEST(ChampionshipRules, SixGroupMatchesMeetEachOtherSideTwiceAndEverySideGetsOneResultAMatchday) {
  for (int user = 0; user < Rules::kSides; ++user) {
    std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::set<std::pair<int, int>> metElsewhere;
    for (int m = 1; m <= Rules::kGroupMatches; ++m) {
      const int opponent = Rules::groupOpponent(sides, user);
      ASSERT_GE(opponent, 0) << "user " << user << " match " << m;
      ASSERT_EQ(user / 4, opponent / 4);
      // The next call of groupOpponent chooses by this count. Without the increment it would
      // return the same side on all six matchdays.
      sides[opponent].mCountMatch += 1;
      // A multiset keeps duplicates, so a side drawn into two matches on one matchday counts 2 and
      // a side left out counts 0; the loop below accepts exactly 1.
      std::multiset<int> played = {user, opponent};
      for (const auto& p : Rules::otherGroupMatches(sides, user, opponent, m)) {
        ASSERT_EQ(p.first / 4, p.second / 4) << "a match within a group";
        // The lower slot comes first, so a pairing has a single spelling and its two meetings fall
        // together in the set metElsewhere.
        ASSERT_LT(p.first, p.second);
        played.insert(p.first);
        played.insert(p.second);
        // Four sides make six pairings, so seven groups make 42. They play 84 matches in six
        // matchdays, and the set reduces the two meetings of a pairing to one entry.
        if (p.first / 4 != user / 4) metElsewhere.insert({p.first, p.second});
      }
      for (int s = 0; s < Rules::kSides; ++s) ASSERT_EQ(1u, played.count(s)) << "match " << m << " side " << s;
    }
    for (int k = 0; k < 4; ++k) {
      // Rounds the user's slot down to the start of its group: user 6 gives 6 - 2 = 4, and k then
      // walks slots 4 to 7.
      const int side = user - user % 4 + k;
      if (side == user) continue;
      EXPECT_EQ(2, sides[side].mCountMatch) << "user " << user << " met side " << side;
    }
    EXPECT_EQ(6u * 7u, metElsewhere.size()) << "every pairing of the seven other groups is played";
  }
}

TEST(ChampionshipRules, OtherGroupsPlayTheMatchdaysPairings) {
  const std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0, 0, 0, 0, 0});
  // Indexed by matchday, which counts from 1, so entry 0 is an empty filler. A pairing stays for
  // two matchdays in a row: 4-5 is played on days 1 and 2, 4-6 on days 3 and 4.
  const char* byMatchday[] = {"", "4-5 6-7", "4-5 6-7", "4-6 5-7", "4-6 5-7", "4-7 5-6", "4-7 5-6"};
  for (int m = 1; m <= 6; ++m) {
    std::ostringstream shown;
    for (const auto& p : Rules::otherGroupMatches(sides, 1, 2, m)) {
      // User 1 and opponent 2 are in the first group, so pairings from slot 4 upwards belong to
      // the other one. The stream position is above 0 once something is written, which puts a
      // space between pairings but not before the first.
      if (p.first >= 4) shown << (shown.tellp() > 0 ? " " : "") << p.first << "-" << p.second;
    }
    EXPECT_EQ(byMatchday[m], shown.str()) << "matchday " << m;
  }
  // In the user's group, the two sides not playing meet, the first in group order first.
  const auto mine = Rules::otherGroupMatches(sides, 2, 0, 1);
  // User 2 meets side 0, which leaves 1 and 3. The extra parentheses keep the comma inside the
  // braces from splitting the macro's arguments.
  EXPECT_EQ((Rules::Pairing{1, 3}), mine[0]);
}

struct GroupCase {
  const char* name;
  std::vector<int> points;  // the user's group in slot order, the user's side at `user`
  int user;
  bool through;
  const char* groupPair;  // ids of the user's group that reach the round of sixteen, winner first
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
class GroupDecisionTest : public ::testing::TestWithParam<GroupCase> {};

// Being level is enough to go through. With {6, 6, 6, 9} and the user in the first slot, only one
// side has more points, so the user passes even though sorting by exchanges puts it fourth.
TEST_P(GroupDecisionTest, TheUserGoesThroughUnlessTwoSidesHaveMorePoints) {
  const GroupCase& c = GetParam();
  const int g = 2;  // group C: slots 9..12
  const std::vector<ClubRecord> sides = championshipWith(g, c.points);
  // Ids equal positions, so the third side of this group has id 2 * 4 + 2 = 10.
  const int userId = g * 4 + c.user;
  EXPECT_EQ(c.through, Rules::passesGroup(Rules::groupsOf(sides)[g], userId));
  EXPECT_EQ(c.through ? Next::NextStage : Next::Eliminated, Rules::afterGroupContinue(6, sides, userId));
  EXPECT_EQ(Next::PlayMatch, Rules::afterGroupContinue(5, sides, userId)) << "before the sixth match, always play";
  // The round of sixteen is drawn around a user who got through, so the cases that end in
  // elimination have no pair to compare.
  if (!c.through) return;
  const std::vector<ClubRecord> sixteen = Rules::roundOfSixteen(sides, userId);
  ASSERT_EQ(16u, sixteen.size());
  // Group C pairs with D: tie 3 is (winner C, runner-up D), tie 4 (winner D, runner-up C).
  std::ostringstream pair;
  // Index 4 is the first side of tie 3 and index 7 the second side of tie 4. Together they are the
  // two sides group C sends on.
  pair << sixteen[4].mId << " " << sixteen[7].mId;
  EXPECT_EQ(c.groupPair, pair.str());
}

// In "second_on_points_alone" sides 9 and 10 both have 6 points and 9 stands higher, yet the
// expected pair is "8 10": the user takes the runner-up's place from a side it is level with.
// "winner" shows that a user in first place displaces nobody.
INSTANTIATE_TEST_SUITE_P(
    Points, GroupDecisionTest,
    ::testing::Values(GroupCase{"second_on_points_alone", {9, 6, 6, 3}, 2, true, "8 10"},
                      GroupCase{"winner", {3, 12, 0, 3}, 1, true, "9 8"},
                      GroupCase{"level_with_two_sorted_fourth", {6, 6, 6, 9}, 0, true, "11 8"},
                      GroupCase{"two_sides_ahead", {9, 9, 6, 3}, 2, false, ""},
                      GroupCase{"last", {9, 6, 3, 0}, 3, false, ""}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return param.param.name; });

TEST(ChampionshipRules, TheRoundOfSixteenPairsWinnersWithTheNeighbouringGroupsRunnersUp) {
  // Every group sorted in slot order: winner = first slot, runner-up = second.
  const std::vector<ClubRecord> sides = championshipWith(0, {9, 6, 3, 0});
  const std::vector<ClubRecord> sixteen = Rules::roundOfSixteen(sides, 1);
  // Groups are taken two at a time. The first two have winners 0 and 4 and runners-up 1 and 5,
  // which gives the ties 0-5 and 4-1; the next two give 8-13 and 12-9.
  EXPECT_EQ("0 5 4 1 8 13 12 9 16 21 20 17 24 29 28 25 ", idsOf(sixteen));
  for (const ClubRecord& s : sixteen) {
    // The winners come in with 9 points and 3 wins, so a sum of 0 shows that the copied records
    // were reset. The logo has to survive that reset.
    EXPECT_EQ(0, s.mGoal1 + s.mGoal2 + s.mScore + s.mWin + s.mLost) << "a drawn side starts from nothing";
    EXPECT_FALSE(s.mLogoFile.empty());
  }
}

struct TieCase {
  const char* name;
  int first1, first2, second1, second2;  // leg goals of the first side, then of the second
  bool firstThrough;
};

// nextStage and winsTie treat a level tie differently. At 3 + 1 against 1 + 3 nextStage sends the
// first side on, while winsTie is false for it. The user's own tie must therefore be decided by
// winsTie before the next stage is drawn.
TEST(ChampionshipRules, TiesAreDecidedByAggregateALevelOneTakingTheFirstSideThrough) {
  const TieCase cases[] = {{"first_by_one", 3, 1, 1, 2, true}, {"second_by_one", 3, 0, 1, 3, false},
                           {"level_4_4", 3, 1, 1, 3, true},    {"level_given_up", 0, 0, 0, 0, true},
                           {"second_leg_4", 3, 1, 1, 4, false}};
  for (const TieCase& c : cases) {
    std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0});
    sides[2].mGoal1 = c.first1;
    sides[2].mGoal2 = c.first2;
    sides[3].mGoal1 = c.second1;
    sides[3].mGoal2 = c.second2;
    // One goal settles which side leaves tie 1, so next[0] is known and next[1] shows the tie
    // under test.
    sides[0].mGoal1 = 3;  // tie 1: the first side through
    const std::vector<ClubRecord> next = Rules::nextStage(sides);
    ASSERT_EQ(2u, next.size());
    EXPECT_EQ(0, next[0].mId) << c.name;
    EXPECT_EQ(c.firstThrough ? 2 : 3, next[1].mId) << c.name;
    EXPECT_EQ(0, next[1].mGoal1 + next[1].mGoal2) << "the next stage starts at 0 - 0";
    // The user in the tie: through only with a strictly higher aggregate.
    EXPECT_EQ(c.first1 + c.first2 > c.second1 + c.second2, Rules::winsTie(sides[2], sides[3])) << c.name;
  }
}

TEST(ChampionshipRules, TheUsersLevelTieAfterTwoLegsPutsItOut) {
  std::vector<ClubRecord> sides = withPoints({0, 0, 0, 0, 0, 0, 0, 0});
  sides[5].mGoal1 = 3;
  sides[5].mGoal2 = 1;
  sides[4].mGoal1 = 1;
  sides[4].mGoal2 = 3;
  // The user is out at 4 - 4 from either slot of the tie, also from slot 4, the first side, which
  // nextStage would send on.
  EXPECT_EQ(Next::Eliminated, Rules::afterKnockoutContinue(Rules::kEight, 2, false, sides, 5)) << "level 4 - 4";
  EXPECT_EQ(Next::Eliminated, Rules::afterKnockoutContinue(Rules::kEight, 2, false, sides, 4));
  // One more goal makes the aggregate 1 + 4 = 5 against 3 + 1 = 4, and side 4 goes through.
  sides[4].mGoal2 = 4;
  EXPECT_EQ(Next::NextStage, Rules::afterKnockoutContinue(Rules::kEight, 2, false, sides, 4));
  // After one leg the goals are not weighed yet: the same records lead to the second leg.
  EXPECT_EQ(Next::PlayMatch, Rules::afterKnockoutContinue(Rules::kEight, 1, false, sides, 4));
}

TEST(ChampionshipRules, ContinueOnTheKnockoutScreen) {
  const std::vector<ClubRecord> two = withPoints({0, 0});
  const std::vector<ClubRecord> eight = withPoints({0, 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* name;
    int stage, count;
    bool final;
    const std::vector<ClubRecord>* sides;
    int userId;
    Next next;
  };
  // Either sign of a final already begun, the count or the mark, is enough to end the
  // championship, so a half-stored state cannot bring a second final. Id 30 is not among sides 0
  // to 7, and stage 2 needs sixteen sides, not eight; both count as elimination.
  const Case cases[] = {
      {"final_to_play", 5, 0, false, &two, 1, Next::PlayMatch},
      {"final_played", 5, 1, true, &two, 1, Next::ChampionshipOver},
      {"final_counted_mark_lost", 5, 1, false, &two, 0, Next::ChampionshipOver},
      {"final_started_not_counted", 5, 0, true, &two, 0, Next::ChampionshipOver},
      {"user_not_in_stage", 3, 0, false, &eight, 30, Next::Eliminated},
      {"stage_of_wrong_size", 2, 0, false, &eight, 1, Next::Eliminated},
      {"stage_out_of_range", 7, 0, false, &two, 1, Next::Eliminated},
      {"first_leg_next", 3, 0, false, &eight, 7, Next::PlayMatch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.next, Rules::afterKnockoutContinue(c.stage, c.count, c.final, *c.sides, c.userId)) << c.name;
  }
}

TEST(ChampionshipRules, NoMatchLeftMeansNoOpponentAndNeverAnIndexOutsideTheList) {
  const std::vector<ClubRecord> two = withPoints({0, 0});
  const std::vector<ClubRecord> four = withPoints({0, 0, 0, 0});
  std::vector<ClubRecord> groups = withPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* name;
    int stage, count;
    bool final;
    const std::vector<ClubRecord>* sides;
    int user;
    int opponent;
  };
  // `user` is an index here, not an id. In a knockout stage slots pair as 2-3, so an even slot
  // looks one up and an odd one looks one down. "group_six_played" returns -1 although the sides'
  // own counts are all 0: the matchday count decides.
  const Case cases[] = {
      {"group_first_match", 1, 0, false, &groups, 6, 4},  {"group_six_played", 1, 6, false, &groups, 6, -1},
      {"knockout_even_slot", 4, 0, false, &four, 2, 3},   {"knockout_odd_slot", 4, 1, false, &four, 3, 2},
      {"knockout_both_legs", 4, 2, false, &four, 2, -1},  {"final", 5, 0, false, &two, 1, 0},
      {"final_played", 5, 1, true, &two, 0, -1},          {"final_mark_lost", 5, 1, false, &two, 0, -1},
      {"final_marked_not_counted", 5, 0, true, &two, 0, -1}, {"no_stage", 0, 0, false, &two, 0, -1},
      {"stage_six", 6, 0, false, &two, 0, -1},            {"user_missing", 4, 0, false, &four, -1, -1},
      {"user_past_the_end", 4, 0, false, &four, 4, -1},   {"wrong_count", 4, 0, false, &two, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.opponent, Rules::opponentIndex(c.stage, c.count, c.final, *c.sides, c.user)) << c.name;
  }
}

TEST(ChampionshipRules, TheSecondLegsTargetIsFourWhileTheAggregateIsLevel) {
  struct Case {
    const char* name;
    int stage, match, userFirst, opponentFirst, userGoals, opponentGoals, target;
  };
  // The target is 4 when first-leg and current goals add up level: 2 + 2 against 1 + 3 is 4 - 4.
  // At 1 + 3 against 3 + 0 it stays 3. Outside a second leg a score of 3 - 3 leaves it at 3.
  const Case cases[] = {
      {"first_leg_won_2_1_at_0_3", 2, 2, 2, 1, 0, 3, 3},  // aggregate 2 - 4
      {"first_leg_won_2_1_at_2_3", 2, 2, 2, 1, 2, 3, 4},  // aggregate 4 - 4
      {"level_at_3_1_second_leg", 3, 2, 1, 3, 3, 1, 4},   {"not_level", 4, 2, 1, 3, 3, 0, 3},
      {"first_leg_never", 2, 1, 0, 0, 3, 3, 3},           {"final_never", 5, 1, 0, 0, 3, 3, 3},
      {"groups_never", 1, 2, 0, 0, 3, 3, 3},
  };
  for (const Case& c : cases) {
    ClubRecord user, opponent;
    // The records hold the first leg's goals; the goals of the leg being played are passed as
    // separate arguments.
    user.mGoal1 = c.userFirst;
    opponent.mGoal1 = c.opponentFirst;
    EXPECT_EQ(c.target, Rules::goalTarget(c.stage, c.match, user, opponent, c.userGoals, c.opponentGoals)) << c.name;
  }
}

TEST(ChampionshipRules, EachStagesStrengthAndTheFinalAtHard) {
  struct Case {
    int stage;
    Level level;
    int chance;
  };
  // The chance climbs from 2 to 7 while the level stays Normal, then falls back to 4 as the level
  // turns to Hard. A stage past the final gets the final's strength.
  const Case cases[] = {{1, Normal, 2}, {2, Normal, 3}, {3, Normal, 5}, {4, Normal, 7}, {5, Hard, 4}, {9, Hard, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.level, Rules::strengthOf(c.stage).level) << "stage " << c.stage;
    EXPECT_EQ(c.chance, Rules::strengthOf(c.stage).scoreChance) << "stage " << c.stage;
  }
}

TEST(ChampionshipRules, ProvisionalAndRealResultsOfEveryKindOfMatch) {
  struct Case {
    const char* name;
    int stage, match, userGoals, opponentGoals;
    // user then opponent after the provisional result, then after the real one:
    // score, win, lost, countMatch, goal1, goal2
    int provisional[2][6];
    int real[2][6];
  };
  // A provisional result counts the match as lost: a group defeat, or 0 - 4 in the goal field of
  // that leg. The final stores no provisional goals, and its real score goes to mGoal1.
  const Case cases[] = {
      {"group_lost", 1, 1, 1, 3, {{0, 0, 1, 0, 0, 0}, {3, 1, 0, 1, 0, 0}}, {{0, 0, 1, 0, 0, 0}, {3, 1, 0, 1, 0, 0}}},
      {"group_won", 1, 1, 3, 2, {{0, 0, 1, 0, 0, 0}, {3, 1, 0, 1, 0, 0}}, {{3, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0}}},
      {"first_leg", 2, 1, 3, 1, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 4, 0}}, {{0, 0, 0, 0, 3, 0}, {0, 0, 0, 0, 1, 0}}},
      {"second_leg", 3, 2, 2, 4, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 4}}, {{0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 4}}},
      {"final", 5, 1, 3, 2, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {{0, 0, 0, 0, 3, 0}, {0, 0, 0, 0, 2, 0}}},
  };
  auto values = [](const ClubRecord& r) {
    return std::vector<int>{r.mScore, r.mWin, r.mLost, r.mCountMatch, r.mGoal1, r.mGoal2};
  };
  // Taking the array by reference keeps its length of six in the type, so a row with another
  // number of values does not compile.
  auto expected = [](const int (&v)[6]) { return std::vector<int>(v, v + 6); };
  for (const Case& c : cases) {
    ClubRecord user, opponent;
    Rules::provisionalResult(c.stage, c.match, user, opponent);
    EXPECT_EQ(expected(c.provisional[0]), values(user)) << c.name << " provisional, user";
    EXPECT_EQ(expected(c.provisional[1]), values(opponent)) << c.name << " provisional, opponent";
    // Works on the records the provisional result has already changed, so it must replace and not
    // add. In "group_won" the opponent goes from 3 points and a win to 0 points and a defeat,
    // while its match count stays at 1.
    Rules::realResult(c.stage, c.match, c.userGoals, c.opponentGoals, user, opponent);
    EXPECT_EQ(expected(c.real[0]), values(user)) << c.name << " real, user";
    EXPECT_EQ(expected(c.real[1]), values(opponent)) << c.name << " real, opponent";
  }
}

TEST(ChampionshipRules, AGeneratedLegIsThreeToNilOrThreeToOneAndAGroupMatchHasAWinner) {
  Rand48 random(5);
  std::set<std::pair<int, int>> legs;
  int firstWins = 0;
  for (int i = 0; i < 400; ++i) {
    ClubRecord a, b;
    Rules::playLeg(a, b, 2, random);
    EXPECT_EQ(0, a.mGoal1 + b.mGoal1) << "the second leg leaves the first alone";
    legs.insert({a.mGoal2, b.mGoal2});
    ClubRecord c, d;
    Rules::playGroupMatch(c, d, random);
    ASSERT_EQ(1, c.mWin + d.mWin);
    ASSERT_EQ(1, c.mLost + d.mLost);
    ASSERT_EQ(3, c.mScore + d.mScore);
    firstWins += c.mWin;
  }
  // All four scores must turn up within 400 legs, and no other. The outer parentheses protect the
  // commas in the braces from the macro.
  EXPECT_EQ((std::set<std::pair<int, int>>{{0, 3}, {1, 3}, {3, 0}, {3, 1}}), legs);
  // An even chance gives about 200 wins in 400 matches, so the bounds leave 50 on either side. The
  // fixed seed makes the count the same in each run.
  EXPECT_GT(firstWins, 150);
  EXPECT_LT(firstWins, 250);
}

TEST(ChampionshipRules, TheFinishOfAFinal) {
  EXPECT_EQ(Rules::kChampion, Rules::finishOfFinal(3, 2));
  EXPECT_EQ(Rules::kRunnerUp, Rules::finishOfFinal(2, 3));
  // A level score is not a win, so 0 - 0 falls to the runner-up's side and needs no finish kind of
  // its own.
  EXPECT_EQ(Rules::kRunnerUp, Rules::finishOfFinal(0, 0)) << "a final given up";
}

}  // namespace
