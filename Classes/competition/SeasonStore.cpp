/*
 * Reads, checks and writes the league season in the key-value store, with slot helpers that take a
 * table of key words and so fit either competition. Reads go from slots to plain club records;
 * writes are gathered in one batch and committed together, so a season or a matchday is stored
 * whole or not at all. The round-table key decides whether a season exists: set-up writes it last,
 * and a reset lowers it alone. A stored season has to pass checkLeague before leagueSeasonReady
 * reports it as usable.
 */
#include "competition/SeasonStore.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "competition/league/LeagueRules.h"
#include "engine/Log.h"

// The words follow the member order of SlotKeys, so the two nulls fall on goal1 and goal2. The
// loops over the integer fields skip a null word, which is how a league slot gets no leg goals.
const SeasonStore::SlotKeys SeasonStore::kLeagueSlots = {
    "IdPre", "NamePre", "LogoPre", "ScorePre", "CountMatchPre", "CountGoalPre", nullptr, nullptr,
    "WinPre", "DrawPre", "LostPre"};

const SeasonStore::SlotKeys SeasonStore::kChampionshipSlots = {
    "Id", "Name", "Logo", "Score", "CountMatch", "CountGoal", "Goal1", "Goal2", "Win", "Draw", "Lost"};

namespace {

eng::Store* store() { return eng::Store::getInstance(); }

/// The integer fields of a record with their key words and field bits, in key order.
struct IntegerField {
  // Pointers to members let one table serve reading and writing for both competitions: the first
  // picks the key word out of a SlotKeys, the second the matching number in a ClubRecord. A new
  // stored number needs a row here as well as its key words and bit.
  const char* SeasonStore::SlotKeys::*word;
  int ClubRecord::*value;
  unsigned bit;
};
const IntegerField kIntegerFields[] = {
    {&SeasonStore::SlotKeys::id, &ClubRecord::mId, SeasonStore::FieldId},
    {&SeasonStore::SlotKeys::score, &ClubRecord::mScore, SeasonStore::FieldScore},
    {&SeasonStore::SlotKeys::countMatch, &ClubRecord::mCountMatch, SeasonStore::FieldCountMatch},
    {&SeasonStore::SlotKeys::countGoal, &ClubRecord::mCountGoal, SeasonStore::FieldCountGoal},
    {&SeasonStore::SlotKeys::goal1, &ClubRecord::mGoal1, SeasonStore::FieldGoal1},
    {&SeasonStore::SlotKeys::goal2, &ClubRecord::mGoal2, SeasonStore::FieldGoal2},
    {&SeasonStore::SlotKeys::win, &ClubRecord::mWin, SeasonStore::FieldWin},
    {&SeasonStore::SlotKeys::draw, &ClubRecord::mDraw, SeasonStore::FieldDraw},
    {&SeasonStore::SlotKeys::lost, &ClubRecord::mLost, SeasonStore::FieldLost},
};

std::string describe(const char* format, int a, int b = 0, int c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

/// Characters of a UTF-8 text (every byte but the continuation bytes starts one).
size_t characters(const std::string& text) {
  size_t n = 0;
  // Continuation bytes have the top bits 10, so a two-byte letter such as C3 A9 adds one, for its
  // C3.
  for (unsigned char c : text) n += (c & 0xC0u) != 0x80u;
  return n;
}

/// The text cut after `most` characters.
std::string firstCharacters(std::string text, size_t most) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u;
    // The cut falls on the first byte of the character after the limit, so a multi-byte letter is
    // never split. With a limit of 2, "abc" reaches n = 3 at index 2 and becomes "ab".
    if (starts && ++n > most) {
      text.resize(i);
      break;
    }
  }
  return text;
}

/// What is wrong with one club's own record, or "".
std::string checkClub(const ClubRecord& club, int slot) {
  // Bounded before any sum: a damaged store must not make the check itself overflow.
  using S = SeasonStore;
  if (!S::within(club.mWin, S::kMostResults) || !S::within(club.mDraw, S::kMostResults) ||
      !S::within(club.mLost, S::kMostResults)) {
    return describe("slot %d has a counter outside what a season holds", slot);
  }
  if (!S::within(club.mScore, S::kMostPoints)) return describe("slot %d has %d points for its results", slot, club.mScore);
  if (!SeasonStore::textFits(club.mName) || !SeasonStore::textFits(club.mLogoFile)) {
    return describe("slot %d has a name or picture longer than %d characters", slot,
                    static_cast<int>(SeasonStore::kMaxTextLength));
  }
  // By 3 points a win and 1 a draw, 10 wins and 4 draws must come with exactly 34 points. The
  // bounds above keep this sum small.
  if (club.mScore != LeagueRules::kWinPoints * club.mWin + LeagueRules::kDrawPoints * club.mDraw) {
    return describe("slot %d has %d points for its results", slot, club.mScore);
  }
  if (club.mLogoFile.empty()) return describe("slot %d has no picture", slot);
  return "";
}

}  // namespace

bool SeasonStore::textFits(const std::string& text) { return characters(text) <= kMaxTextLength; }

std::string SeasonStore::slotKey(const char* word, int slot) {
  char key[64];
  std::snprintf(key, sizeof key, "%s%d", word, slot);
  return key;
}

ClubRecord SeasonStore::readSlot(const SlotKeys& keys, int slot, unsigned fields) {
  ClubRecord club;
  for (const IntegerField& field : kIntegerFields) {
    const char* word = keys.*field.word;
    // A number whose word is null or whose bit is not asked for keeps the value ClubRecord starts
    // with.
    if (word && (fields & field.bit)) club.*field.value = store()->getIntegerForKey(slotKey(word, slot).c_str());
  }
  // One character past the longest a slot may hold: enough for the check to see the damage.
  auto text = [&](const char* word) {
    return firstCharacters(store()->getStringForKey(slotKey(word, slot).c_str()), kMaxTextLength + 1);
  };
  // Name and logo are used without the null test the numbers get, so a new key table must supply
  // both words.
  if (fields & FieldName) club.mName = text(keys.name);
  if (fields & FieldLogo) club.mLogoFile = text(keys.logo);
  return club;
}

std::vector<ClubRecord> SeasonStore::readSlots(const SlotKeys& keys, int count, unsigned fields) {
  std::vector<ClubRecord> clubs;
  for (int slot = 1; slot <= count; ++slot) clubs.push_back(readSlot(keys, slot, fields));
  return clubs;
}

void SeasonStore::writeSlot(eng::Store::Batch& batch, const SlotKeys& keys, int slot, const ClubRecord& club,
                            unsigned fields) {
  if (fields & FieldId) batch.setInteger(slotKey(keys.id, slot), club.mId);
  if (fields & FieldName) batch.setString(slotKey(keys.name, slot), club.mName);
  if (fields & FieldLogo) batch.setString(slotKey(keys.logo, slot), club.mLogoFile);
  for (const IntegerField& field : kIntegerFields) {
    const char* word = keys.*field.word;
    // The id already went into the batch ahead of the name, so it is left out here rather than
    // written twice.
    if (word && field.bit != FieldId && (fields & field.bit)) batch.setInteger(slotKey(word, slot), club.*field.value);
  }
}

// --- the league --------------------------------------------------------------------------------------

SeasonStore::League SeasonStore::readLeague() {
  League league;
  league.myId = store()->getIntegerForKey(kMyIdPre);
  league.countMatch = store()->getIntegerForKey(kCountMatchPre);
  league.roundTable = store()->getIntegerForKey(kRoundTablePre);
  league.clubs = readSlots(kLeagueSlots, LeagueRules::kClubs, kStandingsFields);
  return league;
}

// Returns the first problem found, and the order matters: the matchday count and the number of
// clubs are settled first, each club is checked before its results join the totals, and the totals
// are compared last.
std::string SeasonStore::checkLeague(const League& league) {
  const int n = league.countMatch;
  if (n < 0 || n > LeagueRules::kMatches) return describe("%d league matches started", n);
  if (static_cast<int>(league.clubs.size()) != LeagueRules::kClubs) {
    return describe("%d clubs instead of %d", static_cast<int>(league.clubs.size()), LeagueRules::kClubs);
  }
  std::set<int> ids;
  int results = 0, wins = 0, losses = 0;
  for (size_t i = 0; i < league.clubs.size(); ++i) {
    const ClubRecord& club = league.clubs[i];
    const int slot = static_cast<int>(i) + 1;
    // The insert reports false for an id seen before. Twenty slots with ids in 0..19 and no repeat
    // leave no id missing.
    if (club.mId < 0 || club.mId >= LeagueRules::kClubs || !ids.insert(club.mId).second) {
      return describe("slot %d holds club %d, not one of 0..19 once each", slot, club.mId);
    }
    const std::string problem = checkClub(club, slot);
    if (!problem.empty()) return problem;
    results += club.played();
    wins += club.mWin;
    losses += club.mLost;
  }
  const int user = LeagueRules::indexOfId(league.clubs, league.myId);
  // A negative index means the id was not found; it must be caught here because the index is used
  // on the list below.
  if (user < 0) return describe("the user's club %d is in no slot", league.myId);
  // Every club gets one result a matchday, so after 5 matchdays the 20 clubs together hold 100.
  if (results != LeagueRules::kClubs * n) return describe("%d results after %d matchdays", results, n);
  // Each decided match adds one win and one loss, so the two totals can differ only through
  // damage.
  if (wins != losses) return describe("%d wins but %d losses", wins, losses);
  if (league.clubs[user].played() != n) {
    return describe("the user's club has %d results after %d matches", league.clubs[user].played(), n);
  }
  return "";
}

bool SeasonStore::leagueSeasonReady(bool* setAside) {
  if (setAside) *setAside = false;
  const League league = readLeague();
  // No season is an ordinary answer, so setAside stays false; that lets a caller tell it from a
  // season that was dropped as unreadable.
  if (league.roundTable < 1) return false;
  const std::string problem = checkLeague(league);
  if (problem.empty()) return true;
  if (setAside) *setAside = true;
  eng::log("league season in %s is not readable (%s); it is set aside and a new season is offered",
           store()->path().empty() ? "memory" : store()->path().c_str(), problem.c_str());
  commitLeagueReset();
  return false;
}

bool SeasonStore::commitNewLeague(const std::vector<ClubRecord>& slots, int myId) {
  eng::Store::Batch batch;
  // The list position becomes the slot number, so the caller must have put the clubs in their
  // drawn order already.
  for (size_t i = 0; i < slots.size(); ++i) {
    writeSlot(batch, kLeagueSlots, static_cast<int>(i) + 1, slots[i], kStandingsFields);
  }
  batch.setInteger(kMyIdPre, myId);
  batch.setInteger(kCountMatchPre, 0);
  // Last: the season exists only once everything it needs is written (and, being one
  // transaction, it never exists without them).
  batch.setInteger(kRoundTablePre, 1);
  return store()->commit(batch);
}

bool SeasonStore::commitLeagueMatchday(int countMatch, const std::vector<ClubRecord>& slots,
                                       const eng::Store::Batch& alsoStored) {
  eng::Store::Batch batch;
  batch.setInteger(kCountMatchPre, countMatch);
  for (size_t i = 0; i < slots.size(); ++i) {
    writeSlot(batch, kLeagueSlots, static_cast<int>(i) + 1, slots[i], kMatchdayFields);
  }
  // The points text is built from the same records as the slots and travels in the same batch, so
  // the two cannot disagree after a failed write.
  writeLeaguePoints(batch, countMatch, slots);
  batch.append(alsoStored);
  return store()->commit(batch);
}

bool SeasonStore::commitLeagueResult(int userSlot, const ClubRecord& user, int opponentSlot,
                                     const ClubRecord& opponent, const eng::Store::Batch& alsoStored) {
  eng::Store::Batch batch;
  // Only the result fields are written: id, name, logo and the goal counter of both slots stay as
  // stored.
  writeSlot(batch, kLeagueSlots, userSlot, user, kResultFields);
  writeSlot(batch, kLeagueSlots, opponentSlot, opponent, kResultFields);
  batch.append(alsoStored);
  return store()->commit(batch);
}

void SeasonStore::writeLeaguePoints(eng::Store::Batch& batch, int matchday, const std::vector<ClubRecord>& slots) {
  std::string points;
  // The space goes before each number but the first, giving "3 1 0" with no blank at either end.
  for (const ClubRecord& club : slots) points += (points.empty() ? "" : " ") + std::to_string(club.mScore);
  batch.setString(slotKey(kPointsPre, matchday), points);
}

std::vector<std::vector<int>> SeasonStore::readLeaguePoints(int matchdays) {
  std::vector<std::vector<int>> days;
  // A request past the season's length is cut to its last matchday, and zero or less gives an
  // empty list.
  for (int day = 1; day <= std::min(matchdays, LeagueRules::kMatches); ++day) {
    // 20 numbers of at most three digits and their spaces; anything longer is not ours.
    const std::string text = store()->getStringForKey(slotKey(kPointsPre, day).c_str());
    std::vector<int> points;
    // Twenty three-digit numbers with 19 spaces take 79 characters, well under the limit. A longer
    // text is replaced by an empty one, which yields no points.
    std::istringstream in(text.size() <= 100 ? text : "");
    for (int p = 0; in >> p && within(p, kMostPoints);) points.push_back(p);
    std::string rest;
    // The loop usually ends with a failed read, which would make the next read fail as well.
    // Clearing that state lets the read into rest find text left over after the numbers.
    in.clear();
    const bool whole = static_cast<int>(points.size()) == LeagueRules::kClubs && !(in >> rest);
    // An unusable day still takes its place as an empty list, so matchday d is always at index d -
    // 1.
    days.push_back(whole ? points : std::vector<int>());
  }
  return days;
}

bool SeasonStore::commitLeagueReset() {
  eng::Store::Batch batch;
  // Only the marker changes, which is enough for leagueSeasonReady to answer false on its next
  // read.
  batch.setInteger(kRoundTablePre, 0);
  return store()->commit(batch);
}
