// The world championship's rules as plain functions on side records, apart from any screen:
// the 32 sides and their draw into eight groups of four, the order of a group table, the
// user's opponent in every stage, the generated results of the other matches of a matchday,
// the provisional result and the real one, the goal target of a second leg, the decision of a
// group and of a tie, the round of sixteen drawn from the groups, the next stage drawn from the
// winners, and the finish of a championship. The screens, the results worker, the tests and the
// benchmarks all go through these.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "match/Level.h"

class Rand48;

class ChampionshipRules {
 public:
  static constexpr int kSides = 32;          // national sides of a championship
  static constexpr int kGroups = 8;          // groups A..H
  static constexpr int kGroupSize = 4;       // sides of a group
  static constexpr int kGroupMatches = 6;    // the user's group matches: each other side twice
  static constexpr int kLegs = 2;            // legs of a knockout tie
  static constexpr int kWinPoints = 3;       // a group win (there are no draws)
  static constexpr int kGoalTarget = 3;      // goals that end a match
  static constexpr int kLevelTarget = 4;     // ... in a second leg whose aggregate is level
  static constexpr int kGivenUpGoals = 4;    // the opponent's provisional goals of a knockout leg
  static constexpr int kGeneratedWinnerGoals = 3;  // a generated leg is 3 - 0 or 3 - 1

  /// "RoundTable": the current stage.
  enum Stage : int {
    kNoChampionship = 0,
    kGroupStage = 1,
    kSixteen = 2,  ///< shown "1/16"
    kEight = 3,    ///< "1/8"
    kFour = 4,     ///< "1/4"
    kFinal = 5,
  };

  /// Finish kinds of the end-of-competition dialog.
  enum Finish : int {
    kKnockedOut = 1,
    kChampion = 2,
    kRunnerUp = 3,
  };

  /// The sides offered at set-up, in table order: side i has id i, row i of the championship
  /// avatars table as its picture and the name cut from it; every counter 0.
  static std::vector<ClubRecord> allSides();

  /// Whether `stage` is one of 1..5 (a championship is running).
  static bool isStage(int stage) { return stage >= kGroupStage && stage <= kFinal; }
  /// Slots in play at a stage: 32, 16, 8, 4, 2; 0 outside 1..5.
  static int activeSides(int stage);
  /// The user's matches of a stage: 6 in the groups, 2 legs of a tie, 1 final; 0 outside 1..5.
  static int matchesOfStage(int stage);
  /// Whether the user still has a match to play in this stage: fewer matches started than the
  /// stage has, and in the final, the final not started.
  static bool hasMatchLeft(int stage, int matchesStarted, bool finalStarted);
  /// Whether the final counts as played: marked started, or a match of it was counted (a final
  /// whose mark was lost is not offered again).
  static bool finalPlayed(int stage, int matchesStarted, bool finalStarted);

  /// The computer's level and its chance (tenths) of looking for scoring shots, by stage.
  struct Strength {
    Level level;
    int scoreChance;
  };
  static Strength strengthOf(int stage);

  // --- groups --------------------------------------------------------------------------------------
  /// The eight groups in slot order: group g holds slots 4g + 1 .. 4g + 4.
  static std::vector<std::vector<ClubRecord>> groupsOf(const std::vector<ClubRecord>& sides);
  /// A group table's order: the exchange sort on points, highest first (ties keep whatever
  /// order the exchanges leave).
  static void sortGroup(std::vector<ClubRecord>& group);
  /// The opponent of the user's next group match (positions in the slot list): in the user's
  /// block of four, the first side that has not met the user, else the first that has met it
  /// once; -1 when none (or the user's position is outside the list).
  static int groupOpponent(const std::vector<ClubRecord>& sides, int userIndex);

  /// One generated match between two positions of the slot list.
  struct Pairing {
    int first;
    int second;
    bool operator==(const Pairing& other) const { return first == other.first && second == other.second; }
  };
  /// The other group matches of matchday `matchNumber` (1..6): in the user's group the two sides
  /// that are not playing meet, the first of them in group order first; every other group plays
  /// 1 v 2 and 3 v 4 on matchdays 1 and 2, 1 v 3 and 2 v 4 on 3 and 4, 1 v 4 and 2 v 3 on 5 and 6.
  static std::vector<Pairing> otherGroupMatches(const std::vector<ClubRecord>& sides, int userIndex,
                                                int opponentIndex, int matchNumber);
  /// A generated group match: a coin picks the winner (3 points and a win; the loser a loss).
  static void playGroupMatch(ClubRecord& first, ClubRecord& second, Rand48& random);

  /// Whether the user's side goes through its group: fewer than two of the other three sides have
  /// more points (so a tie on points with the second is enough). False when the user is not in it.
  static bool passesGroup(const std::vector<ClubRecord>& group, int userId);
  /// The round of sixteen from the 32 sides in slot order: every group sorted, its winner and
  /// runner-up kept (the user's side counts as runner-up wherever it qualified in its sorted
  /// group), groups paired A-B, C-D, E-F, G-H as winner A, runner-up B, winner B, runner-up A, ...
  /// Leg goals 0.
  static std::vector<ClubRecord> roundOfSixteen(const std::vector<ClubRecord>& sides, int userId);

  // --- knockout ------------------------------------------------------------------------------------
  /// The partner of a position in its tie (slots 1-2, 3-4, ...): the next one for an even
  /// position, the previous for an odd one; -1 when the partner is outside the list.
  static int tiePartner(int index, int sideCount);
  /// The other ties of a stage: every tie (2t, 2t + 1) that holds neither position.
  static std::vector<Pairing> otherTies(int sideCount, int userIndex, int opponentIndex);
  /// The goals of `leg` (1 first leg or final, 2 second leg).
  static int& legGoals(ClubRecord& side, int leg);
  static int legGoals(const ClubRecord& side, int leg);
  /// A generated leg: a coin picks the winner, who scores 3; the loser scores 0 or 1.
  static void playLeg(ClubRecord& first, ClubRecord& second, int leg, Rand48& random);
  static int aggregate(const ClubRecord& side) { return side.mGoal1 + side.mGoal2; }
  /// The winners of every tie in tie order, each with its leg goals back at 0: the first side of
  /// a tie goes through unless the second has the higher aggregate. These are the next stage's
  /// slots (ties 2u and 2u + 1 meet in tie u).
  static std::vector<ClubRecord> nextStage(const std::vector<ClubRecord>& sides);
  /// Whether the user goes through its tie: a strictly higher aggregate (a level one puts it out).
  static bool winsTie(const ClubRecord& user, const ClubRecord& opponent) {
    return aggregate(user) > aggregate(opponent);
  }

  /// The opponent of the user's next match in any stage (positions in the slot list), or -1 when
  /// the stage has no match left for the user or the user is not in the list.
  static int opponentIndex(int stage, int matchesStarted, bool finalStarted, const std::vector<ClubRecord>& sides,
                           int userIndex);

  // --- a match -------------------------------------------------------------------------------------
  /// The result stored the moment the user's match `matchNumber` starts: a group defeat (the
  /// opponent 3 points, a win and a match against the user more; the user a loss), 0 - 4 in a
  /// knockout leg (the user's goals of the leg stay as drawn), nothing in the final.
  static void provisionalResult(int stage, int matchNumber, ClubRecord& user, ClubRecord& opponent);
  /// The real result in place of the provisional one: a group win turns the defeat round (a group
  /// match never ends level), a leg or the final gets its score.
  static void realResult(int stage, int matchNumber, int userGoals, int opponentGoals, ClubRecord& user,
                         ClubRecord& opponent);
  /// Goals that end the match at the score `userGoals` - `opponentGoals`: 3, or 4 in a second leg
  /// of stages 2 to 4 when the aggregate (the first legs of the two records plus this score) is level.
  static int goalTarget(int stage, int matchNumber, const ClubRecord& user, const ClubRecord& opponent,
                        int userGoals, int opponentGoals);
  /// The finish of a final: champion when the user scored more, runner-up otherwise.
  static Finish finishOfFinal(int userGoals, int opponentGoals) {
    return userGoals > opponentGoals ? kChampion : kRunnerUp;
  }

  // --- the screens' decisions ----------------------------------------------------------------------
  /// What "Continue" on a championship screen leads to.
  enum class Next {
    PlayMatch,         ///< the line-up of the user's next match
    Eliminated,        ///< the user is out: finish kind 1
    NextStage,         ///< the next stage is drawn and shown
    ChampionshipOver,  ///< after the final: the set-up of a new championship
  };
  /// Continue on the group screen: after the six matches, Eliminated or NextStage; before,
  /// PlayMatch. A group without the user's side is Eliminated.
  static Next afterGroupContinue(int matchesStarted, const std::vector<ClubRecord>& sides, int userId);
  /// Continue on the knockout screen at `stage`: ChampionshipOver once the final is played,
  /// Eliminated or NextStage after both legs of a tie, Eliminated when the stage does not hold
  /// the user's side, PlayMatch otherwise.
  static Next afterKnockoutContinue(int stage, int matchesStarted, bool finalStarted,
                                    const std::vector<ClubRecord>& sides, int userId);
};
