/*
 * Loads the stored championship into one snapshot, tests it against what the rules can produce,
 * and writes each change as a single batch. ready() runs read() and then check(), and ends a
 * championship that fails. The commit functions fill one batch each, while advance() lets the
 * rules choose between a new stage, the end or no write. "RoundTable" decides how many slots and
 * which fields read() takes, so the batches that write slots set it too.
 */
#include "competition/championship/ChampionshipStore.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "competition/championship/ChampionshipRules.h"
#include "competition/league/LeagueRules.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace {

using Rules = ChampionshipRules;

eng::Store* store() { return eng::Store::getInstance(); }

const SeasonStore::SlotKeys& keys() { return SeasonStore::kChampionshipSlots; }

/// Everything a matchday rewrites of a slot (the goal counter stays as the set-up wrote it).
constexpr unsigned kMatchdayFields = SeasonStore::kMatchdayFields | SeasonStore::FieldGoal1 | SeasonStore::FieldGoal2;
/// What a match's result rewrites of the two playing sides.
constexpr unsigned kResultFields = SeasonStore::kResultFields | SeasonStore::FieldGoal1 | SeasonStore::FieldGoal2;

// Formats take up to three %d values; arguments the format does not use are ignored, and text
// beyond 159 characters is cut.
std::string describe(const char* format, int a = 0, int b = 0, int c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Runs before checkGroups and checkKnockout, which use the user's index without testing it.
std::string checkSides(const ChampionshipStore::Championship& c) {
  std::set<int> ids;
  for (size_t i = 0; i < c.sides.size(); ++i) {
    const ClubRecord& side = c.sides[i];
    const int slot = static_cast<int>(i) + 1;
    // insert().second is false for an id already seen, so one condition covers both range and
    // duplicates.
    if (side.mId < 0 || side.mId >= Rules::kSides || !ids.insert(side.mId).second) {
      return describe("slot %d holds side %d, not one of 0..31 once each", slot, side.mId);
    }
    if (side.mName.empty() || side.mLogoFile.empty()) return describe("slot %d has no name or picture", slot);
    if (!SeasonStore::textFits(side.mName) || !SeasonStore::textFits(side.mLogoFile)) {
      return describe("slot %d has a name or picture longer than %d characters", slot,
                      static_cast<int>(SeasonStore::kMaxTextLength));
    }
  }
  if (c.userIndex() < 0) return describe("the user's side %d is in no slot of stage %d", c.myId, c.roundTable);
  return "";
}

// Relies on check() having confirmed the slot count and the user's presence. Example for m = 4:
// three wins and one loss need 9 points.
std::string checkGroups(const ChampionshipStore::Championship& c) {
  const int m = c.countMatch;
  int wins = 0, losses = 0;
  for (size_t i = 0; i < c.sides.size(); ++i) {
    const ClubRecord& side = c.sides[i];
    const int slot = static_cast<int>(i) + 1;
    // Bounded before any sum: a damaged store must not make the check itself overflow.
    const bool possible = SeasonStore::within(side.mWin, SeasonStore::kMostResults) &&
                          SeasonStore::within(side.mLost, SeasonStore::kMostResults) && side.mDraw == 0 &&
                          SeasonStore::within(side.mScore, SeasonStore::kMostPoints);
    if (!possible) return describe("slot %d has impossible results", slot);
    // All sides play on each matchday, so one that is a result short or ahead means the slots and
    // "CountMatch" do not belong together.
    if (side.played() != m) return describe("slot %d has %d results after %d matchdays", slot, side.played(), m);
    if (side.mScore != Rules::kWinPoints * side.mWin) return describe("slot %d has %d points", slot, side.mScore);
    wins += side.mWin;
    losses += side.mLost;
  }
  // With draws ruled out above, each match adds one win and one loss, so the totals must agree.
  if (wins != losses) return describe("%d wins but %d losses", wins, losses);
  const int user = c.userIndex();
  if (c.sides[user].mCountMatch != 0) return "the user's own match counter is not 0";
  // Rounds down to the first index of the user's group: in groups of four, index 6 gives 6 - 2 =
  // 4, so the group is 4..7.
  const int first = user - user % Rules::kGroupSize;
  int met = 0;
  for (int i = 0; i < static_cast<int>(c.sides.size()); ++i) {
    const int count = c.sides[i].mCountMatch;
    const bool inGroup = i >= first && i < first + Rules::kGroupSize && i != user;
    // Group opponents meet the user at most twice; the user's own slot and the other groups must
    // stay at 0.
    if (count < 0 || count > (inGroup ? 2 : 0)) return describe("slot %d has met the user %d times", i + 1, count);
    met += count;
  }
  // After four matchdays the three opponents' counters may read 2, 1 and 1, but must total 4.
  if (met != m) return describe("the user's group counts %d matches against it after %d", met, m);
  return "";
}

/// A leg of a tie: 0 - 0 before it is played; afterwards a generated 3 - 0 or 3 - 1, or the
/// user's leg as a match ends: 3 goals, or 4 when a second leg's aggregate went level.
std::string checkLeg(int a, int b, bool played, bool usersTie, int tie, int leg) {
  const int high = std::max(a, b), low = std::min(a, b);
  bool fine;
  if (!played) {
    fine = a == 0 && b == 0;
  } else if (usersTie) {
    // A second leg can end level on the day (3 - 3 after a level aggregate at 2 - 3).
    const bool levelOnTheDay = leg == Rules::kLegs && a == Rules::kGoalTarget && b == Rules::kGoalTarget;
    // The winner stands on 3 or 4 with the loser below: 4 - 3 passes, 2 - 1 fails because nobody
    // reached the target.
    fine = (high == Rules::kGoalTarget || high == Rules::kLevelTarget) && (low < high || levelOnTheDay);
  } else {
    fine = high == Rules::kGeneratedWinnerGoals && low <= 1;
  }
  // Built from two calls because describe() takes three numbers and this message needs four.
  return fine ? "" : describe("tie %d has %d goals to %d", tie, a, b) + describe(" in leg %d", leg);
}

std::string checkKnockout(const ChampionshipStore::Championship& c) {
  const int stage = c.roundTable;
  // The flag must agree in both directions: set during an earlier stage is as wrong as unset once
  // the final has been counted.
  if (c.finalStarted != (stage == Rules::kFinal && c.countMatch >= 1)) {
    return describe("\"Final\" is %d in stage %d after %d matches", c.finalStarted ? 1 : 0, stage, c.countMatch);
  }
  if (stage == Rules::kFinal) {
    // The final has no other match and one leg; a final given up records nothing.
    const ClubRecord& a = c.sides[0];
    const ClubRecord& b = c.sides[1];
    const bool untouched = a.mGoal1 == 0 && b.mGoal1 == 0;
    // The second-leg goals must be 0 as the final has one leg. The score is tested as the user's
    // first leg, so a level 3 - 3 is refused, while 0 - 0 skips the test.
    if (a.mGoal2 != 0 || b.mGoal2 != 0 || (!untouched && !checkLeg(a.mGoal1, b.mGoal1, true, true, 1, 1).empty())) {
      return describe("the final has goals %d to %d", a.mGoal1, b.mGoal1);
    }
    if (!untouched && c.countMatch < 1) return "the final has goals before it started";
    return "";
  }
  const int user = c.userIndex();
  // Neighbouring slots form a tie: indices 0 and 1 are tie 1, 2 and 3 are tie 2.
  for (size_t first = 0; first + 1 < c.sides.size(); first += 2) {
    const ClubRecord& a = c.sides[first];
    const ClubRecord& b = c.sides[first + 1];
    const int tie = static_cast<int>(first / 2) + 1;
    // Integer division gives both sides of a tie the same number: a user at index 5 gives 2,
    // matching the pair that starts at 4.
    const bool usersTie = user / 2 == static_cast<int>(first / 2);
    for (int leg = 1; leg <= Rules::kLegs; ++leg) {
      // With one match started, leg 1 must hold a result and leg 2 must still be 0 - 0. A started
      // leg has one even before the match ends, since the matchday batch carries the provisional
      // result.
      const bool played = leg <= c.countMatch;
      const std::string problem =
          checkLeg(Rules::legGoals(a, leg), Rules::legGoals(b, leg), played, usersTie, tie, leg);
      if (!problem.empty()) return problem;
    }
  }
  return "";
}

}  // namespace

int ChampionshipStore::Championship::userIndex() const { return LeagueRules::indexOfId(sides, myId); }

ChampionshipStore::Championship ChampionshipStore::read() {
  Championship c;
  c.myId = store()->getIntegerForKey(SeasonStore::kMyId);
  c.roundTable = store()->getIntegerForKey(SeasonStore::kRoundTable);
  c.countMatch = store()->getIntegerForKey(SeasonStore::kCountMatch);
  c.finalStarted = store()->getBoolForKey(SeasonStore::kFinal);
  c.pathCount = store()->getIntegerForKey(kPathCount);
  // commitStage writes only the two-leg fields, so the group counters are not read in the
  // knockout.
  const unsigned fields =
      c.roundTable == Rules::kGroupStage ? SeasonStore::kStandingsFields : SeasonStore::kTwoLegFields;
  c.sides = SeasonStore::readSlots(keys(), Rules::activeSides(c.roundTable), fields);
  return c;
}

// The order matters: the stage is validated before it is used to look up limits, and the slot
// count before the later checks index into the sides.
std::string ChampionshipStore::check(const Championship& c) {
  if (c.roundTable == Rules::kNoChampionship) return "";
  if (!Rules::isStage(c.roundTable)) return describe("stage %d is not one of 1..5", c.roundTable);
  const int matches = Rules::matchesOfStage(c.roundTable);
  // Both ends are allowed: 0 is a stage just drawn, the maximum is one waiting for Continue.
  if (c.countMatch < 0 || c.countMatch > matches) {
    return describe("%d matches started in stage %d", c.countMatch, c.roundTable);
  }
  if (static_cast<int>(c.sides.size()) != Rules::activeSides(c.roundTable)) return "the stage has too few slots";
  std::string problem = checkSides(c);
  if (problem.empty()) problem = c.roundTable == Rules::kGroupStage ? checkGroups(c) : checkKnockout(c);
  return problem;
}

bool ChampionshipStore::ready(bool* setAside) {
  if (setAside) *setAside = false;
  const Championship c = read();
  if (c.roundTable == Rules::kNoChampionship) return false;
  const std::string problem = check(c);
  if (problem.empty()) return true;
  if (setAside) *setAside = true;
  eng::log("championship in %s is not readable (%s); it is set aside and a new championship is offered",
           store()->path().empty() ? "memory" : store()->path().c_str(), problem.c_str());
  // Without this the same unreadable championship would be found and logged again on the next
  // call. Only "RoundTable" and "Final" change; the slots are left as they are.
  commitEnd();
  return false;
}

bool ChampionshipStore::commitNew(const std::vector<ClubRecord>& slots, int myId) {
  eng::Store::Batch batch;
  for (size_t i = 0; i < slots.size(); ++i) {
    ClubRecord side = slots[i];
    // Cleared on a copy, so the caller's records keep their goals. The standings fields are
    // written as given, so the caller must pass them at 0.
    side.mGoal1 = 0;
    side.mGoal2 = 0;
    SeasonStore::writeSlot(batch, keys(), static_cast<int>(i) + 1, side,
                           SeasonStore::kStandingsFields | SeasonStore::FieldGoal1 | SeasonStore::FieldGoal2);
  }
  batch.setInteger(SeasonStore::kMyId, myId);
  batch.setBool(SeasonStore::kFinal, false);
  batch.setInteger(SeasonStore::kCountMatch, 0);
  // Hides the previous championship's steps: readPath() stops at this count, so the old "Path"
  // entries need no removal.
  batch.setInteger(kPathCount, 0);
  // Last: the championship exists only once everything it needs is written.
  batch.setInteger(SeasonStore::kRoundTable, Rules::kGroupStage);
  return store()->commit(batch);
}

bool ChampionshipStore::commitMatchday(int stage, int countMatch, const std::vector<ClubRecord>& slots,
                                       const eng::Store::Batch& alsoStored) {
  eng::Store::Batch batch;
  batch.setInteger(SeasonStore::kCountMatch, countMatch);
  for (size_t i = 0; i < slots.size(); ++i) {
    SeasonStore::writeSlot(batch, keys(), static_cast<int>(i) + 1, slots[i], kMatchdayFields);
  }
  // The other stages leave the flag alone; commitNew and commitEnd are what clear it.
  if (stage == Rules::kFinal) batch.setBool(SeasonStore::kFinal, true);
  batch.setInteger(SeasonStore::kRoundTable, stage);
  // Joins the caller's writes to this batch, so a path step, for example, cannot be stored without
  // its matchday or the reverse.
  batch.append(alsoStored);
  return store()->commit(batch);
}

// Replaces the provisional result in the two playing slots. "CountMatch" is left out because
// commitMatchday has already counted the match. Slots are numbered from 1, so a side at index 4 of
// the list is slot 5.
bool ChampionshipStore::commitResult(int stage, int userSlot, const ClubRecord& user, int opponentSlot,
                                     const ClubRecord& opponent, const eng::Store::Batch& alsoStored) {
  eng::Store::Batch batch;
  SeasonStore::writeSlot(batch, keys(), userSlot, user, kResultFields);
  SeasonStore::writeSlot(batch, keys(), opponentSlot, opponent, kResultFields);
  batch.setInteger(SeasonStore::kRoundTable, stage);
  batch.append(alsoStored);
  return store()->commit(batch);
}

void ChampionshipStore::writePathStep(eng::Store::Batch& batch, int number, const PathStep& step) {
  char text[96];
  // Example: "1 3 3 2 17 1" is stage 1, match 3, won 3 - 2 against side 17, really played. Six
  // ints of up to 11 characters and five spaces make 71, which fits the buffer.
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d", step.stage, step.match, step.userGoals, step.opponentGoals,
                step.opponentId, step.played ? 1 : 0);
  batch.setString(SeasonStore::slotKey(kPath, number), text);
  // The count becomes this number, so it must be the newest step: writing step 2 of a five-step
  // path would cut it to two. Using the same number again replaces the provisional entry.
  batch.setInteger(kPathCount, number);
}

std::vector<ChampionshipStore::PathStep> ChampionshipStore::readPath() {
  std::vector<PathStep> path;
  // Six group matches, two legs in each of three rounds and the final.
  constexpr int kMostSteps = 13;
  // Caps an oversized count; zero or a negative one skips the loop and gives an empty path.
  const int count = std::min(store()->getIntegerForKey(kPathCount), kMostSteps);
  for (int n = 1; n <= count; ++n) {
    const std::string text = store()->getStringForKey(SeasonStore::slotKey(kPath, n).c_str());
    PathStep s;
    int played = 0;
    std::string extra;
    // A number too large for an int fails the read rather than wrapping.
    std::istringstream in(text.size() < 96 ? text : "");
    // Needs exactly six numbers: a missing one fails the first part, and anything after the sixth
    // lands in extra and fails the second.
    const bool read = (in >> s.stage >> s.match >> s.userGoals >> s.opponentGoals >> s.opponentId >> played) &&
                      !(in >> extra);
    if (!read || !Rules::isStage(s.stage) || s.match < 1 || s.match > Rules::matchesOfStage(s.stage) ||
        !SeasonStore::within(s.userGoals, 99) || !SeasonStore::within(s.opponentGoals, 99) ||
        !SeasonStore::within(s.opponentId, Rules::kSides - 1) || (played != 0 && played != 1)) {
      // Stops instead of skipping, because later steps would otherwise move up into the wrong
      // position of the path.
      break;
    }
    s.played = played == 1;
    path.push_back(s);
  }
  return path;
}

bool ChampionshipStore::commitStage(int stage, const std::vector<ClubRecord>& slots) {
  eng::Store::Batch batch;
  for (size_t i = 0; i < slots.size(); ++i) {
    ClubRecord side = slots[i];
    // check() expects unplayed legs at 0 - 0, so goals the drawn sides bring along are cleared on
    // the copy.
    side.mGoal1 = 0;
    side.mGoal2 = 0;
    SeasonStore::writeSlot(batch, keys(), static_cast<int>(i) + 1, side, SeasonStore::kTwoLegFields);
  }
  // After the slots, in the same transaction: the stage is never in force without its draw.
  batch.setInteger(SeasonStore::kRoundTable, stage);
  // Counting restarts with each stage; a 2 left from the last tie would make check() take both new
  // legs as played. "PathCount" is not touched, as the path runs through the whole championship.
  batch.setInteger(SeasonStore::kCountMatch, 0);
  return store()->commit(batch);
}

// The path keys are not written here, so readPath() can still return the finished run.
bool ChampionshipStore::commitEnd() {
  eng::Store::Batch batch;
  batch.setInteger(SeasonStore::kRoundTable, Rules::kNoChampionship);
  batch.setBool(SeasonStore::kFinal, false);
  return store()->commit(batch);
}

// Decides from the snapshot passed in without reading the store again, so it must be current.
ChampionshipRules::Next ChampionshipStore::advance(const Championship& c, bool* stored) {
  using Next = Rules::Next;
  bool written = true;
  const Next next = c.roundTable == Rules::kGroupStage
                        ? Rules::afterGroupContinue(c.countMatch, c.sides, c.myId)
                        : Rules::afterKnockoutContinue(c.roundTable, c.countMatch, c.finalStarted, c.sides, c.myId);
  switch (next) {
    // Nothing is written here, yet `stored` reports true, since no write failed.
    case Next::PlayMatch:
      break;
    case Next::NextStage:
      if (c.roundTable == Rules::kGroupStage) {
        written = commitStage(Rules::kSixteen, Rules::roundOfSixteen(c.sides, c.myId));
      } else {
        // The winners of the ties fill half as many slots: 16 sides in stage 2 become 8 in stage
        // 3.
        written = commitStage(c.roundTable + 1, Rules::nextStage(c.sides));
      }
      break;
    case Next::Eliminated:
    case Next::ChampionshipOver:
      written = commitEnd();
      break;
  }
  if (stored) *stored = written;
  return next;
}
