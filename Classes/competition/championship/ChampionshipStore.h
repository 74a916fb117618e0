// The world championship in the season store: reading the stored championship, checking that
// it is one the game could have written, and the championship's batches of writes, each of
// which reaches the file as one transaction (a kill at any moment keeps all of a batch or none).
#pragma once

#include <string>
#include <vector>

#include "competition/championship/ChampionshipRules.h"
#include "competition/Club.h"
#include "engine/Store.h"

class ChampionshipStore {
 public:
  /// The user's matches of the championship, one a step, for the path drawn on its screens:
  /// "PathCount" steps in the keys "Path1", "Path2"... ("STAGE MATCH USERGOALS OPPONENTGOALS
  /// OPPONENTID PLAYED"). A step is written with its matchday (as the provisional result, not
  /// played) and again with the real result, in the same transactions.
  static constexpr const char* kPathCount = "PathCount";
  static constexpr const char* kPath = "Path";
  struct PathStep {
    int stage = 0;          ///< 1 groups .. 5 final
    int match = 0;          ///< the user's match of the stage, from 1
    int userGoals = 0;
    int opponentGoals = 0;
    int opponentId = -1;    ///< the opponent's row of the championship avatars
    bool played = false;    ///< false: counted as given up (the provisional result stands)
  };
  /// Adds step `number` (from 1) to a batch, and "PathCount" = `number`.
  static void writePathStep(eng::Store::Batch& batch, int number, const PathStep& step);
  /// The stored steps in order; a step that is not one the game writes ends the path there.
  static std::vector<PathStep> readPath();

  /// The stored championship: the whole-championship keys and the slots of the current stage.
  struct Championship {
    int myId = 0;        ///< "MyId"
    int roundTable = 0;  ///< "RoundTable": the stage, 0 when none is stored
    int countMatch = 0;  ///< "CountMatch": the user's matches started in the stage
    int pathCount = 0;   ///< "PathCount": the user's matches started in the championship
    bool finalStarted = false;  ///< "Final"
    /// Slots 1..n of the stage (n = 32, 16, 8, 4, 2): the standings form in the groups, the
    /// two-leg form in the knockout; empty outside stages 1..5.
    std::vector<ClubRecord> sides;

    /// Position of the user's side in `sides`, -1 when it is not there.
    int userIndex() const;
  };
  static Championship read();

  /// "" when `championship` is one the game writes; otherwise what is wrong with it. No
  /// championship (stage 0) is fine. In a stage: the slots hold distinct ids of 0..31 with
  /// names and pictures of at most SeasonStore::kMaxTextLength characters, the user's side
  /// among them, a match count the stage allows, "Final" only once the final has been counted.
  /// Groups after m matches: every count within what a season holds (SeasonStore::kMostResults,
  /// kMostPoints) before any sum is made,
  /// every side has m results (so 32 m in all), no draws, 3 points a win, as many wins as
  /// losses, the user's own match counter 0 and its group's others adding up to m. Knockout:
  /// legs not yet played 0 - 0, a generated leg 3 - 0 or 3 - 1, the user's legs as a match ends
  /// (3 or 4 for the winner).
  static std::string check(const Championship& championship);
  /// Whether a championship is stored and readable. One that is not readable is set aside: a
  /// log line says why and "RoundTable" becomes 0 (one transaction), so the menu offers a new
  /// one, and `setAside` (when given) becomes true. Main thread, while no worker writes.
  static bool ready(bool* setAside = nullptr);

  /// A new championship: the 32 sides in their slots (every standings key 0, leg goals 0),
  /// "MyId", "Final" false, "CountMatch" 0 and last "RoundTable" 1.
  static bool commitNew(const std::vector<ClubRecord>& slots, int myId);
  /// A matchday of `stage`: "CountMatch", every slot of the stage from `slots` (the generated
  /// results and the two playing sides with the provisional result), "Final" true in the final,
  /// "RoundTable".
  static bool commitMatchday(int stage, int countMatch, const std::vector<ClubRecord>& slots,
                             const eng::Store::Batch& alsoStored = eng::Store::Batch());
  /// A match's real result: the result keys of the two playing sides (slots 1..) and "RoundTable".
  static bool commitResult(int stage, int userSlot, const ClubRecord& user, int opponentSlot,
                           const ClubRecord& opponent, const eng::Store::Batch& alsoStored = eng::Store::Batch());
  /// A new stage: its sides in slots 1.. (id, name, picture, leg goals 0), then "RoundTable" =
  /// `stage` and "CountMatch" 0, so the new stage is never in force without its draw.
  static bool commitStage(int stage, const std::vector<ClubRecord>& slots);
  /// "Continue" on the group or knockout screen when the user has no match left in the stage:
  /// decides by the rules and stores the outcome, a new stage drawn from this one (the round of
  /// sixteen from the groups, the winners of the ties) or the end of the championship (the user
  /// out, or the final played). PlayMatch (nothing stored) while a match is left. A stage that
  /// does not hold the user's side ends the run as a defeat does. When the write fails, the
  /// answer is what was decided all the same, the store keeps the stage as it was and `stored`
  /// (when given) becomes false.
  static ChampionshipRules::Next advance(const Championship& championship, bool* stored = nullptr);

  /// The end of a championship (the user out, or Continue after the final): "RoundTable" 0 and
  /// "Final" false.
  static bool commitEnd();
};
