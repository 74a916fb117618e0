// The season store: the keys under which the league and the championship live in the stored
// settings, how a club is read from and written to its slot, and the league's batches of
// writes, each of which reaches the file as one transaction.
//
// Slots count from 1: the club at list position k - 1 is stored in slot k, under keys made of a
// key word and the slot number ("%s%d": "WinPre" and 20 give "WinPre20"). The slot order is the
// competition's draw.
#pragma once

#include <string>
#include <vector>

#include "competition/Club.h"
#include "engine/Store.h"

class SeasonStore {
 public:
  // --- keys of a whole season ------------------------------------------------------------------
  static constexpr const char* kMyIdPre = "MyIdPre";              ///< league: the user's club id
  static constexpr const char* kCountMatchPre = "CountMatchPre";  ///< league: matches started, 0..38
  static constexpr const char* kRoundTablePre = "RoundTablePre";  ///< league: 1 a season exists, 0 none
  static constexpr const char* kMyId = "MyId";                    ///< championship: the user's side id
  static constexpr const char* kRoundTable = "RoundTable";        ///< championship stage: 0 none, 1..5
  static constexpr const char* kCountMatch = "CountMatch";        ///< championship: matches of the stage
  static constexpr const char* kFinal = "Final";                  ///< championship: the final has started
  /// League: the key word of each matchday's points ("PointsPre" and 12 give "PointsPre12"):
  /// the points of the clubs in slots 1..20 after that matchday, in slot order, as a text of
  /// 20 numbers. Written with the matchday and again with its real result.
  static constexpr const char* kPointsPre = "PointsPre";

  /// The key words of one competition's per-slot keys; null where it has no such key.
  struct SlotKeys {
    const char* id;
    const char* name;
    const char* logo;
    const char* score;
    const char* countMatch;
    const char* countGoal;
    const char* goal1;
    const char* goal2;
    const char* win;
    const char* draw;
    const char* lost;
  };
  static const SlotKeys kLeagueSlots;        ///< "IdPre", "NamePre", ... "LostPre" (no leg goals)
  static const SlotKeys kChampionshipSlots;  ///< "Id", "Name", ... "Goal1", "Goal2", ... "Lost"

  /// Which fields of a slot a read or write covers (bits, combined with |).
  enum Field : unsigned {
    FieldId = 1u << 0,
    FieldName = 1u << 1,
    FieldLogo = 1u << 2,
    FieldScore = 1u << 3,
    FieldCountMatch = 1u << 4,
    FieldCountGoal = 1u << 5,
    FieldGoal1 = 1u << 6,
    FieldGoal2 = 1u << 7,
    FieldWin = 1u << 8,
    FieldDraw = 1u << 9,
    FieldLost = 1u << 10,
  };
  /// The standings form: who the club is and its record (league, championship groups).
  static constexpr unsigned kStandingsFields = FieldId | FieldName | FieldLogo | FieldScore | FieldCountMatch |
                                               FieldCountGoal | FieldWin | FieldDraw | FieldLost;
  /// The two-leg form: who the club is and its goals in the two legs (championship knockout).
  static constexpr unsigned kTwoLegFields = FieldId | FieldName | FieldLogo | FieldGoal1 | FieldGoal2;
  /// What a league matchday rewrites of every slot: the standings form but the goal counter.
  static constexpr unsigned kMatchdayFields = kStandingsFields & ~FieldCountGoal;
  /// What a match's result rewrites of the two playing clubs.
  static constexpr unsigned kResultFields = FieldScore | FieldCountMatch | FieldWin | FieldDraw | FieldLost;

  /// The longest name or picture path a slot may hold, in characters: the most a screen can
  /// show. A longer one is damage (the season is set aside), and no read hands on more than
  /// one character past it, so nothing read from the store is ever drawn whole.
  static constexpr size_t kMaxTextLength = 64;
  /// The most results (wins, draws or losses) and points a stored side can have: a league
  /// season's 38 matches, more than any championship stage holds. The checks bound every
  /// stored count by these before they add anything up.
  static constexpr int kMostResults = 38;
  static constexpr int kMostPoints = 3 * kMostResults;
  /// Whether a count read from a slot lies in 0..most.
  static bool within(int count, int most) { return count >= 0 && count <= most; }
  /// Whether a name or picture path read from a slot is within kMaxTextLength.
  static bool textFits(const std::string& text);

  /// The key of `slot` (1..) for a key word: the word followed by the number in decimal.
  static std::string slotKey(const char* word, int slot);
  /// The club in `slot`; fields outside `fields` keep their initial values, absent keys read 0 or "".
  /// The name and the picture are cut to kMaxTextLength + 1 characters.
  static ClubRecord readSlot(const SlotKeys& keys, int slot, unsigned fields);
  /// Slots 1..count in order.
  static std::vector<ClubRecord> readSlots(const SlotKeys& keys, int count, unsigned fields);
  /// Adds the writes of `fields` of `club` into `slot` to a batch (keys the competition lacks are skipped).
  static void writeSlot(eng::Store::Batch& batch, const SlotKeys& keys, int slot, const ClubRecord& club,
                        unsigned fields);

  // --- the league --------------------------------------------------------------------------------
  /// The stored league: the whole-season keys and the 20 slots in slot order (standings form).
  struct League {
    int myId = 0;
    int countMatch = 0;
    int roundTable = 0;
    std::vector<ClubRecord> clubs;
  };
  static League readLeague();
  /// "" when `league` is a season as the game writes one; otherwise what is wrong with it. Checks
  /// the slots hold ids 0..19 once each, the user's club is one of them, 0..38 matches, names and
  /// pictures that fit, every counter within what a season holds (results 0..38, points 0..114)
  /// before any sum is made, points = 3 wins + draws for every club, and after N matchdays
  /// 20 N results in all, as many wins as losses and N results for the user.
  static std::string checkLeague(const League& league);
  /// Whether a league season is stored and readable. A stored season that is not readable is set
  /// aside: a log line says why, "RoundTablePre" becomes 0 (one transaction), so the menu offers a
  /// new season, and `setAside` (when given) becomes true. Main thread, while no worker writes.
  static bool leagueSeasonReady(bool* setAside = nullptr);

  /// A new season: the clubs in their slots (all nine keys), "MyIdPre", "CountMatchPre" 0 and
  /// last "RoundTablePre" 1; one transaction. False (nothing stored) on a failed write.
  static bool commitNewLeague(const std::vector<ClubRecord>& slots, int myId);
  /// A matchday: "CountMatchPre", then every slot's matchday fields from `slots` (the generated
  /// results, and the two playing clubs with the provisional result), the matchday's points and
  /// `alsoStored`; one transaction.
  static bool commitLeagueMatchday(int countMatch, const std::vector<ClubRecord>& slots,
                                   const eng::Store::Batch& alsoStored = eng::Store::Batch());
  /// A match's real result: the result fields of the two playing clubs in their slots (1..20)
  /// and `alsoStored` (the matchday's points, the career's row); one transaction.
  static bool commitLeagueResult(int userSlot, const ClubRecord& user, int opponentSlot, const ClubRecord& opponent,
                                 const eng::Store::Batch& alsoStored = eng::Store::Batch());
  /// Adds matchday `matchday`'s points (the clubs of `slots` in slot order) to a batch.
  static void writeLeaguePoints(eng::Store::Batch& batch, int matchday, const std::vector<ClubRecord>& slots);
  /// The points of slots 1..20 after each of matchdays 1..`matchdays`; a matchday whose points
  /// are missing or not 20 numbers of 0..114 gives an empty list.
  static std::vector<std::vector<int>> readLeaguePoints(int matchdays);
  /// "New" on the standings: "RoundTablePre" 0; one transaction. The slots stay until a set-up.
  static bool commitLeagueReset();

  // The championship's batches are ChampionshipStore's.
};
