/*
 * Decides who meets whom, what a match does to the side records and who goes on, working only on
 * the records and numbers passed in. A side's place in the list carries the draw: blocks of four
 * are the groups, neighbouring pairs are the ties, so reordering a list changes the fixtures. A
 * user's match goes through opponentIndex(), provisionalResult() when it starts and realResult()
 * when it ends. The two after...Continue() functions then choose the next step, and
 * roundOfSixteen() or nextStage() builds the next list.
 */
#include "competition/championship/ChampionshipRules.h"

#include <utility>

#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "resources/Res.h"

namespace {

constexpr int kCoinSides = 2;  // a generated match: a draw of 0 or 1, 1 for the first side

/// The other two matches of a group on matchday m (positions in the group).
ChampionshipRules::Pairing groupPairing(int matchNumber, int which) {
  // Positions count from 0. The three rows hold each of the six possible pairs of a group once, so
  // over six matchdays each pair meets twice.
  static const ChampionshipRules::Pairing kByRound[3][2] = {
      {{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
  // Two matchdays share a row: 1 and 2 give row 0, 3 and 4 row 1, 5 and 6 row 2. A negative result
  // is caught by the clamp below.
  const int round = ((matchNumber - 1) / 2) % 3;
  return kByRound[round < 0 ? 0 : round][which];
}

// Leaves mCountMatch alone: that field counts a side's meetings with the user, not its matches,
// and groupOpponent() depends on it.
void winGroupMatch(ClubRecord& winner, ClubRecord& loser) {
  winner.mScore += ChampionshipRules::kWinPoints;
  winner.mWin += 1;
  loser.mLost += 1;
}

int indexInGroup(const std::vector<ClubRecord>& group, int id) { return LeagueRules::indexOfId(group, id); }

}  // namespace

std::vector<ClubRecord> ChampionshipRules::allSides() {
  std::vector<ClubRecord> sides(kSides);
  for (int i = 0; i < kSides; ++i) {
    sides[i].mId = i;
    sides[i].mLogoFile = Res::getImgAvatarCham(i);
    sides[i].mName = Res::teamName(sides[i].mLogoFile);
  }
  return sides;
}

int ChampionshipRules::activeSides(int stage) {
  static const int kActive[] = {0, 32, 16, 8, 4, 2};
  // isStage() guards the lookup, since the stage is used directly as the index.
  return isStage(stage) ? kActive[stage] : 0;
}

int ChampionshipRules::matchesOfStage(int stage) {
  if (stage == kGroupStage) return kGroupMatches;
  if (stage == kFinal) return 1;
  return isStage(stage) ? kLegs : 0;
}

bool ChampionshipRules::hasMatchLeft(int stage, int matchesStarted, bool finalStarted) {
  if (!isStage(stage) || matchesStarted < 0) return false;
  // The count alone would offer a final that is marked as started while its counter is still 0, as
  // 0 < 1. The mark is looked at in stage 5 only, so it cannot block an earlier stage.
  if (stage == kFinal && finalPlayed(stage, matchesStarted, finalStarted)) return false;
  return matchesStarted < matchesOfStage(stage);
}

bool ChampionshipRules::finalPlayed(int stage, int matchesStarted, bool finalStarted) {
  return finalStarted || (stage == kFinal && matchesStarted >= 1);
}

ChampionshipRules::Strength ChampionshipRules::strengthOf(int stage) {
  // At Normal the chance climbs 2, 3, 5, 7 tenths from stage to stage; the final changes to Hard
  // with 4.
  switch (stage) {
    case kGroupStage:
      return {Normal, 2};
    case kSixteen:
      return {Normal, 3};
    case kEight:
      return {Normal, 5};
    case kFour:
      return {Normal, 7};
    default:
      return {Hard, 4};
  }
}

// --- groups ------------------------------------------------------------------------------------------

std::vector<std::vector<ClubRecord>> ChampionshipRules::groupsOf(const std::vector<ClubRecord>& sides) {
  // There are eight groups in the result even for a short list, some of them then empty or partly
  // filled. Position 5 goes to group 5 / 4 = 1.
  std::vector<std::vector<ClubRecord>> groups(kGroups);
  for (size_t i = 0; i < sides.size() && i < static_cast<size_t>(kSides); ++i) {
    groups[i / kGroupSize].push_back(sides[i]);
  }
  return groups;
}

void ChampionshipRules::sortGroup(std::vector<ClubRecord>& group) { LeagueRules::sortByPoints(group); }

int ChampionshipRules::groupOpponent(const std::vector<ClubRecord>& sides, int userIndex) {
  const int count = static_cast<int>(sides.size());
  if (userIndex < 0 || userIndex >= count) return -1;
  const int first = userIndex - userIndex % kGroupSize;
  // The first pass looks for a side not met yet, the second for one met once (6 / 3 = 2 passes).
  // With the user at 5 the block is 4..7; if 4 has been met once and 6 and 7 not at all, the
  // answer is 6.
  for (int met = 0; met < kGroupMatches / (kGroupSize - 1); ++met) {
    for (int i = first; i < first + kGroupSize && i < count; ++i) {
      if (i != userIndex && sides[i].mCountMatch == met) return i;
    }
  }
  return -1;
}

std::vector<ChampionshipRules::Pairing> ChampionshipRules::otherGroupMatches(const std::vector<ClubRecord>& sides,
                                                                            int userIndex, int opponentIndex,
                                                                            int matchNumber) {
  std::vector<Pairing> matches;
  const int count = static_cast<int>(sides.size());
  for (int first = 0; first + kGroupSize <= count; first += kGroupSize) {
    const bool usersGroup = userIndex >= first && userIndex < first + kGroupSize;
    if (usersGroup) {
      std::vector<int> resting;
      for (int i = first; i < first + kGroupSize; ++i) {
        if (i != userIndex && i != opponentIndex) resting.push_back(i);
      }
      // With the user at 5 and the opponent at 6, sides 4 and 7 are left to play. An opponent from
      // another group would leave three, and then no match is added here.
      if (resting.size() == 2) matches.push_back(Pairing{resting[0], resting[1]});
      continue;
    }
    for (int which = 0; which < 2; ++which) {
      const Pairing p = groupPairing(matchNumber, which);
      matches.push_back(Pairing{first + p.first, first + p.second});
    }
  }
  return matches;
}

void ChampionshipRules::playGroupMatch(ClubRecord& first, ClubRecord& second, Rand48& random) {
  if (random.below(kCoinSides) == 1) {
    winGroupMatch(first, second);
  } else {
    winGroupMatch(second, first);
  }
}

bool ChampionshipRules::passesGroup(const std::vector<ClubRecord>& group, int userId) {
  const int user = indexInGroup(group, userId);
  if (user < 0) return false;
  int ahead = 0;
  for (const ClubRecord& side : group) {
    // Only strictly more points count, so the order of the group does not matter. With 18, 6, 6, 6
    // a user on 6 has one side ahead and passes, even if sorting puts it last.
    if (side.mScore > group[user].mScore) ++ahead;
  }
  return ahead < 2;
}

std::vector<ClubRecord> ChampionshipRules::roundOfSixteen(const std::vector<ClubRecord>& sides, int userId) {
  // Each group keeps two sides, its winner first.
  std::vector<std::vector<ClubRecord>> groups = groupsOf(sides);
  for (std::vector<ClubRecord>& group : groups) {
    sortGroup(group);
    if (group.size() != static_cast<size_t>(kGroupSize)) continue;
    // Call this only once passesGroup() holds: the user's side is kept wherever it stands, without
    // another look at its points. Equal points can leave a qualified user third or fourth in the
    // sorted group, and cutting after two would drop it.
    const int user = indexInGroup(group, userId);
    if (user == kGroupSize - 1) {
      group = {group[0], group[user]};
      continue;
    }
    group.pop_back();
    // Three sides are left. A user in third place pushes out the second; otherwise the third goes,
    // also in groups without the user, where the index is -1.
    group.erase(group.begin() + (user == 2 ? 1 : 2));
  }
  // Groups X and Y of a pair become (winner X, runner-up Y) and (winner Y, runner-up X).
  std::vector<ClubRecord> sixteen;
  for (size_t x = 0; x + 1 < groups.size(); x += 2) {
    const std::vector<ClubRecord>& a = groups[x];
    const std::vector<ClubRecord>& b = groups[x + 1];
    if (a.size() < 2 || b.size() < 2) continue;
    // Groups A and B give A1, B2, B1, A2, so the ties are A1 - B2 and B1 - A2. Two sides of one
    // group cannot meet in this round, but can in the next.
    for (const ClubRecord* side : {&a[0], &b[1], &b[0], &a[1]}) {
      // A fresh record takes over identity, name and picture only, so the group's points and
      // counts stay behind.
      ClubRecord drawn;
      drawn.mId = side->mId;
      drawn.mName = side->mName;
      drawn.mLogoFile = side->mLogoFile;
      sixteen.push_back(drawn);
    }
  }
  return sixteen;
}

// --- knockout ----------------------------------------------------------------------------------------

int ChampionshipRules::tiePartner(int index, int sideCount) {
  if (index < 0 || index >= sideCount) return -1;
  // Position 4 meets 5 and 5 meets 4. The last side of a list with an odd count has no partner and
  // gets -1.
  const int partner = index % 2 == 0 ? index + 1 : index - 1;
  return partner < sideCount ? partner : -1;
}

std::vector<ChampionshipRules::Pairing> ChampionshipRules::otherTies(int sideCount, int userIndex,
                                                                    int opponentIndex) {
  std::vector<Pairing> ties;
  for (int first = 0; first + 1 < sideCount; first += 2) {
    const bool playing = first == userIndex || first + 1 == userIndex || first == opponentIndex ||
                         first + 1 == opponentIndex;
    if (!playing) ties.push_back(Pairing{first, first + 1});
  }
  return ties;
}

// Leg 2 is mGoal2; any other number means mGoal1. The returned reference is what lets callers
// write the goals.
int& ChampionshipRules::legGoals(ClubRecord& side, int leg) { return leg == kLegs ? side.mGoal2 : side.mGoal1; }

int ChampionshipRules::legGoals(const ClubRecord& side, int leg) { return leg == kLegs ? side.mGoal2 : side.mGoal1; }

void ChampionshipRules::playLeg(ClubRecord& first, ClubRecord& second, int leg, Rand48& random) {
  // Two draws are made in a fixed order, first the winner, then the loser's 0 or 1. Goals are
  // assigned, not added, so values from before are replaced.
  const bool firstWins = random.below(kCoinSides) == 1;
  ClubRecord& winner = firstWins ? first : second;
  ClubRecord& loser = firstWins ? second : first;
  legGoals(winner, leg) = kGeneratedWinnerGoals;
  legGoals(loser, leg) = random.below(kCoinSides);
}

std::vector<ClubRecord> ChampionshipRules::nextStage(const std::vector<ClubRecord>& sides) {
  std::vector<ClubRecord> winners;
  for (size_t first = 0; first + 1 < sides.size(); first += 2) {
    // Generated legs of 3 - 1 and 1 - 3 add up to 4 - 4, and then the first side goes through. A
    // user who passed winsTie() is strictly ahead and is picked from either position.
    const bool firstThrough = aggregate(sides[first]) >= aggregate(sides[first + 1]);
    ClubRecord winner = sides[first + (firstThrough ? 0 : 1)];
    // Without the reset the old goals would count in the next tie's aggregate, and
    // provisionalResult() relies on the user's leg goals being 0 to give 0 - 4.
    winner.mGoal1 = 0;
    winner.mGoal2 = 0;
    winners.push_back(winner);
  }
  return winners;
}

int ChampionshipRules::opponentIndex(int stage, int matchesStarted, bool finalStarted,
                                     const std::vector<ClubRecord>& sides, int userIndex) {
  const int count = static_cast<int>(sides.size());
  // The list must have exactly the stage's size, since positions in a longer or shorter one would
  // point at the wrong pairs. A stage outside 1..5 expects 0 sides and fails here as well.
  if (userIndex < 0 || userIndex >= count || count != activeSides(stage)) return -1;
  if (!hasMatchLeft(stage, matchesStarted, finalStarted)) return -1;
  if (stage == kGroupStage) return groupOpponent(sides, userIndex);
  return tiePartner(userIndex, count);
}

// --- a match -----------------------------------------------------------------------------------------

void ChampionshipRules::provisionalResult(int stage, int matchNumber, ClubRecord& user, ClubRecord& opponent) {
  if (stage == kGroupStage) {
    winGroupMatch(opponent, user);
    // Counted when the match starts, so groupOpponent() moves on to another side even if the match
    // is never finished. realResult() does not count it again.
    opponent.mCountMatch += 1;
  } else if (stage != kFinal) {
    legGoals(opponent, matchNumber) = kGivenUpGoals;
  }
}

void ChampionshipRules::realResult(int stage, int matchNumber, int userGoals, int opponentGoals, ClubRecord& user,
                                   ClubRecord& opponent) {
  if (stage == kGroupStage) {
    // A group match keeps no goals. If the user did not score more, the provisional defeat already
    // is the right result and stays.
    if (userGoals > opponentGoals) LeagueRules::defeatBecomesWin(user, opponent);
    return;
  }
  // The final is a single match, so its score goes into mGoal1.
  const int leg = stage == kFinal ? 1 : matchNumber;
  legGoals(user, leg) = userGoals;
  legGoals(opponent, leg) = opponentGoals;
}

int ChampionshipRules::goalTarget(int stage, int matchNumber, const ClubRecord& user, const ClubRecord& opponent,
                                  int userGoals, int opponentGoals) {
  const bool secondLeg = stage >= kSixteen && stage <= kFour && matchNumber == kLegs;
  // Only first-leg goals are read from the records; the opponent's mGoal2 may still hold the
  // provisional 4. After a first leg of 1 - 3, a score of 3 - 1 makes 4 - 4 and play goes on to 4,
  // while 3 - 0 makes 4 - 3 and ends the match.
  if (secondLeg && user.mGoal1 + userGoals == opponent.mGoal1 + opponentGoals) return kLevelTarget;
  return kGoalTarget;
}

// --- the screens' decisions --------------------------------------------------------------------------

ChampionshipRules::Next ChampionshipRules::afterGroupContinue(int matchesStarted, const std::vector<ClubRecord>& sides,
                                                              int userId) {
  const int user = LeagueRules::indexOfId(sides, userId);
  // The size check also protects the group lookup below: with 32 sides, user / kGroupSize lies in
  // 0..7.
  if (user < 0 || static_cast<int>(sides.size()) != kSides) return Next::Eliminated;
  if (matchesStarted < kGroupMatches) return Next::PlayMatch;
  const std::vector<std::vector<ClubRecord>> groups = groupsOf(sides);
  return passesGroup(groups[user / kGroupSize], userId) ? Next::NextStage : Next::Eliminated;
}

ChampionshipRules::Next ChampionshipRules::afterKnockoutContinue(int stage, int matchesStarted, bool finalStarted,
                                                                 const std::vector<ClubRecord>& sides, int userId) {
  // Asked first, so a played final leads to a new championship whatever the list of sides looks
  // like.
  if (finalPlayed(stage, matchesStarted, finalStarted)) return Next::ChampionshipOver;
  const int count = static_cast<int>(sides.size());
  const int user = LeagueRules::indexOfId(sides, userId);
  const int opponent = tiePartner(user, count);
  // A user missing from the list has index -1, for which tiePartner() also gives -1, so both
  // indexes are valid once this line is passed.
  if (stage < kSixteen || stage > kFinal || count != activeSides(stage) || opponent < 0) return Next::Eliminated;
  // A final that gets this far has not been played. In a tie, matches count from their start, so a
  // second leg that was given up leads to the decision below with its provisional goals.
  if (stage == kFinal || matchesStarted < kLegs) return Next::PlayMatch;
  return winsTie(sides[user], sides[opponent]) ? Next::NextStage : Next::Eliminated;
}
