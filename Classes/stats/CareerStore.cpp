// The career table: its columns, a row to and from a CareerMatch, its opening and rebuilding
// from the saved match records, and its CSV form.
#include "stats/CareerStore.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "menus/BaseFormationScreen.h"

namespace {

using Store = eng::Store;
using Column = Store::Column;
using Type = Store::ColumnType;

// Bounds of what a row the game writes can hold; anything beyond is damage.
constexpr long long kMostCount = 100000;  // moves, touches ... of one match
constexpr double kMostMetresOrSpeed = 100000.0;
constexpr size_t kMostText = 64;          // a side's avatar path, as a record holds it
constexpr size_t kMostDateText = 32;

// The order is a contract: sideFigure returns figures by the same index, and makeSchema appends
// the side number to each name, so "moves" becomes the columns moves1 and moves2.
const char* const kSideFigures[] = {"moves", "shots", "on_target", "own_goals", "fouls", "touches", "possession"};
constexpr size_t kSideFigureCount = sizeof kSideFigures / sizeof kSideFigures[0];

// The integer figures of one side, in the order of kSideFigures.
int* sideFigure(MatchStats::Side& side, size_t i) {
  // The pointers lead into the caller's `side`, so a write through the result changes it. `i` is
  // not checked and must stay below kSideFigureCount.
  int* figures[] = {&side.moves, &side.shots, &side.onTarget, &side.ownGoals, &side.fouls, &side.touches, &side.possession};
  return figures[i];
}

// The column order here is the order in which rowOf writes, matchOfRow reads and toCsv prints, so
// a change must be made in all of them. There are 31 columns: 12 for the match, 9 for each side
// and the goals by disc.
Store::TableSchema makeSchema() {
  Store::TableSchema schema{CareerStore::kTable, CareerStore::kVersion, {}};
  auto add = [&schema](const std::string& name, Type type) { schema.columns.push_back(Column{name, type}); };
  add("played_at", Type::Text);
  add("kind", Type::Text);
  add("level1", Type::Text);
  add("level2", Type::Text);
  add("side1", Type::Text);
  add("side2", Type::Text);
  add("formation1", Type::Integer);
  add("formation2", Type::Integer);
  add("goals1", Type::Integer);
  add("goals2", Type::Integer);
  add("seed", Type::Integer);
  add("with_facts", Type::Integer);
  for (int side = 1; side <= 2; ++side) {
    for (const char* figure : kSideFigures) add(std::string(figure) + std::to_string(side), Type::Integer);
    add("fastest" + std::to_string(side), Type::Real);
    add("longest" + std::to_string(side), Type::Real);
  }
  add("goals_by_disc", Type::Text);
  return schema;
}

// Joins the numbers with single spaces, the first without one, as readGoalsByDisc expects.
std::string goalsByDiscText(const MatchStats& stats) {
  std::string text;
  for (int g : stats.goalsByDisc) text += (text.empty() ? "" : " ") + std::to_string(g);
  return text;
}

// On false `stats` may already hold some of the numbers, so the caller must drop it.
bool readGoalsByDisc(const std::string& text, MatchStats& stats) {
  // Ten numbers of one or two digits, one space between: what goalsByDiscText writes.
  size_t at = 0;
  for (int& g : stats.goalsByDisc) {
    // Only the first number starts at 0 and needs no space before it. In "10 2 ..." disc 0 takes
    // positions 0 and 1, the space is at 2 and disc 1 starts at 3.
    if (at > 0 && (at >= text.size() || text[at++] != ' ')) return false;
    const size_t start = at;
    g = 0;
    while (at < text.size() && at - start < 2 && text[at] >= '0' && text[at] <= '9') g = g * 10 + (text[at++] - '0');
    // No digit was read, as after a double space or at a minus sign. A third digit is caught
    // later, because it stands where the next space or the end should be.
    if (at == start) return false;
  }
  return at == text.size();
}

// The casts choose the long long or double form of a value, which is the form RowReader tests for
// when the row is read back.
Store::Row rowOf(const CareerMatch& m) {
  Store::Row row = {m.playedAt, m.kind, m.level1, m.level2, m.side1, m.side2,
                    static_cast<long long>(m.formation1), static_cast<long long>(m.formation2),
                    static_cast<long long>(m.goals1), static_cast<long long>(m.goals2), m.seed,
                    static_cast<long long>(m.stats.withFacts ? 1 : 0)};
  for (int s = 0; s < 2; ++s) {
    // A copy, because sideFigure needs a side it could change and `m` is const.
    MatchStats::Side side = m.stats.sides[s];
    for (size_t i = 0; i < kSideFigureCount; ++i) row.emplace_back(static_cast<long long>(*sideFigure(side, i)));
    row.emplace_back(static_cast<double>(side.fastest));
    row.emplace_back(static_cast<double>(side.longest));
  }
  row.emplace_back(goalsByDiscText(m.stats));
  return row;
}

/// Reads the values of a row in column order, checking each against what the game writes.
class RowReader {
 public:
  /// The row's texts are moved out as they are read.
  explicit RowReader(Store::Row& row) : mRow(row) {}
  // The type is tested before the value is taken, the length only after the move, so `out` is
  // overwritten even when the text is too long.
  bool text(std::string& out, size_t most) {
    if (!ok(std::holds_alternative<std::string>(value()))) return false;
    out = std::move(std::get<std::string>(mRow[mNext++]));
    return ok(out.size() <= most);
  }
  // The range is tested on the stored 64-bit value, not on the narrowed one: 4294967296 could
  // narrow to 0 and look valid, but is refused here.
  bool number(int& out, long long low, long long high) {
    if (!ok(std::holds_alternative<long long>(value()))) return false;
    const long long v = std::get<long long>(mRow[mNext++]);
    out = static_cast<int>(v);
    return ok(v >= low && v <= high);
  }
  // For the seed, whose upper bound of 4294967295 does not fit a 32-bit int.
  bool wide(long long& out, long long low, long long high) {
    if (!ok(std::holds_alternative<long long>(value()))) return false;
    out = std::get<long long>(mRow[mNext++]);
    return ok(out >= low && out <= high);
  }
  // An integer value is refused even if its size would fit; so are NaN, infinity and negative
  // numbers.
  bool real(float& out) {
    if (!ok(std::holds_alternative<double>(value()))) return false;
    const double v = std::get<double>(mRow[mNext++]);
    out = static_cast<float>(v);
    return ok(std::isfinite(v) && v >= 0 && v <= kMostMetresOrSpeed);
  }

 private:
  // Past the end of the row this gives a default value instead of indexing outside it.
  const Store::Value& value() const {
    static const Store::Value none;
    return mNext < mRow.size() ? mRow[mNext] : none;
  }
  // One failure is final: mSound never becomes true again, so later reads fail too.
  bool ok(bool holds) {
    mSound = mSound && holds && mNext <= mRow.size();
    return mSound;
  }
  // The row belongs to the caller, must outlive the reader and loses its texts to it.
  Store::Row& mRow;
  size_t mNext = 0;
  bool mSound = true;
};

bool knownLevel(const std::string& name) {
  int level = 0;
  return MatchRecord::levelFromName(name, level);
}

/// The match of a stored row (its texts moved out), or false when the row is not one the game writes.
bool matchOfRow(Store::Row& row, CareerMatch& m) {
  RowReader r(row);
  int withFacts = 0;
  // The reads must follow the column order of makeSchema, since each takes the next value; &&
  // stops at the first failure. A formation of -1 is valid and means that the line-up matched
  // none.
  bool sound = r.text(m.playedAt, kMostDateText) && r.text(m.kind, kMostText) && r.text(m.level1, kMostText) &&
               r.text(m.level2, kMostText) && r.text(m.side1, 4 * kMostText) && r.text(m.side2, 4 * kMostText) &&
               r.number(m.formation1, -1, BaseFormationScreen::kFormationCount - 1) &&
               r.number(m.formation2, -1, BaseFormationScreen::kFormationCount - 1) && r.number(m.goals1, 0, 99) &&
               r.number(m.goals2, 0, 99) && r.wide(m.seed, 0, 4294967295LL) && r.number(withFacts, 0, 1);
  for (int s = 0; s < 2 && sound; ++s) {
    MatchStats::Side& side = m.stats.sides[s];
    for (size_t i = 0; i < kSideFigureCount && sound; ++i) sound = r.number(*sideFigure(side, i), 0, kMostCount);
    sound = sound && r.real(side.fastest) && r.real(side.longest);
  }
  // Ten numbers of two digits with nine spaces take 29 characters, well within the limit of 64.
  std::string discs;
  sound = sound && r.text(discs, 64) && readGoalsByDisc(discs, m.stats);
  m.stats.withFacts = withFacts == 1;
  // The goals of a side are not among its figure columns, so they are restored from the score.
  m.stats.sides[0].goals = m.goals1;
  m.stats.sides[1].goals = m.goals2;
  // `m` is partly filled even when the answer is false, so callers use it only on true.
  return sound && CareerStore::keepsKind(m.kind) && knownLevel(m.level1) && knownLevel(m.level2);
}

/// The formation whose line-up `points` is, for side 1 or 2; -1 for none.
int formationOf(int side, const std::vector<eng::Vec2>& points) {
  // The first formation that fits wins. The coordinates are compared exactly, so a line-up with
  // one disc moved by the smallest amount gives -1.
  for (int f = 0; f < BaseFormationScreen::kFormationCount; ++f) {
    const std::vector<eng::Vec2> lineUp = BaseFormationScreen::lineUpOf(side, f);
    bool same = lineUp.size() == points.size();
    for (size_t i = 0; same && i < points.size(); ++i) same = lineUp[i].x == points[i].x && lineUp[i].y == points[i].y;
    if (same) return f;
  }
  return -1;
}

// Gives local time. The text must fit 64 bytes with its end mark; the longest format used here
// makes 19 characters, which also keeps within kMostDateText.
std::string timeText(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const Store::TableSchema& CareerStore::schema() {
  static const Store::TableSchema table = makeSchema();
  return table;
}

// A new kind must be added here before its matches are stored: matchOfRow refuses a row of an
// unlisted kind, and one refused row makes readAll set the whole table aside.
bool CareerStore::keepsKind(const std::string& kind) {
  return kind == "computer" || kind == "two-player" || kind == "league" || kind == "championship";
}

std::string CareerStore::now() { return timeText(std::time(nullptr), "%Y-%m-%d %H:%M:%S"); }

// Works on a copy and swaps what belongs to a side; date, kind, seed and withFacts stay. Applying
// it twice gives the first match again.
CareerMatch CareerMatch::seenFromSide2() const {
  CareerMatch m = *this;
  std::swap(m.level1, m.level2);
  std::swap(m.side1, m.side2);
  std::swap(m.formation1, m.formation2);
  std::swap(m.goals1, m.goals2);
  std::swap(m.stats.sides[0], m.stats.sides[1]);
  // The first half of goalsByDisc belongs to side 1 and the second to side 2, so disc 0 trades
  // places with disc kDiscsPerSide.
  for (int disc = 0; disc < MatchPitch::kDiscsPerSide; ++disc) {
    std::swap(m.stats.goalsByDisc[disc], m.stats.goalsByDisc[disc + MatchPitch::kDiscsPerSide]);
  }
  return m;
}

// The time is passed in because the callers differ: commitMatch gives the present time, rebuild
// the time of the record's file.
CareerMatch CareerStore::matchOf(const MatchRecord& record, const std::string& playedAt) {
  CareerMatch m;
  m.playedAt = playedAt;
  m.kind = record.kind;
  m.level1 = MatchRecord::levelName(record.level1);
  m.level2 = MatchRecord::levelName(record.level2);
  m.side1 = record.avatar1;
  m.side2 = record.avatar2;
  m.formation1 = formationOf(1, record.lineUp1);
  m.formation2 = formationOf(2, record.lineUp2);
  m.goals1 = record.score1;
  m.goals2 = record.score2;
  m.seed = record.seed;
  m.stats = MatchStats::of(record);
  // The table has no column for this list, so it is not carried along.
  m.stats.goals.clear();
  return m;
}

std::string CareerStore::replaysFolder(const std::string& given) {
  if (!given.empty()) return given;
  const std::string data = eng::Files::writableFolder();
  return data.empty() ? "" : data + "/replays";  // no data folder: no records to read
}

// May be called before every use: once the table is open it returns at once, and `replays` then
// has no effect. Only a table that was just created or set aside is filled from the records.
void CareerStore::prepare(const std::string& replays) {
  Store* store = Store::getInstance();
  if (store->isTableOpen(kTable)) return;
  const Store::TableOpening opening = store->openTable(schema());
  // A stored version above 0 tells that the store had known this table before, which changes only
  // the wording of the log.
  if (opening.state == Store::TableState::Created) {
    rebuild(replaysFolder(replays), opening.storedVersion > 0 ? "was missing" : "is new");
  } else if (opening.state == Store::TableState::SetAside) {
    rebuild(replaysFolder(replays), "was not readable");
  } else if (opening.state == Store::TableState::Unavailable) {
    eng::log("statistics: no career table this run (%s); matches are played and stored without it",
             opening.reason.c_str());
  }
}

bool CareerStore::writable() {
  bool canWrite = false;
  return Store::getInstance()->isTableOpen(kTable, &canWrite) && canWrite;
}

// Clearing and filling go into one batch, so rows already in the table are not doubled by the
// records.
void CareerStore::rebuild(const std::string& replays, const char* why) {
  Store::Batch batch;
  batch.clearTable(kTable);
  const std::vector<std::string> paths = replays.empty() ? std::vector<std::string>() : MatchRecord::savedIn(replays);
  int rows = 0;
  for (const std::string& path : paths) {
    MatchRecord record;
    std::string error;
    struct stat info;
    // Skips records that do not load, were not played to the end or are of a kind the table does
    // not keep. The load comes first because the other tests read what it fills in.
    if (!MatchRecord::load(path, record, error) || !record.ended || !keepsKind(record.kind) ||
        ::stat(path.c_str(), &info) != 0) {
      continue;
    }
    batch.addRow(kTable, rowOf(matchOf(record, timeText(info.st_mtime, "%Y-%m-%d %H:%M:%S"))));
    ++rows;
  }
  const std::string file = Store::getInstance()->path().empty() ? "memory" : Store::getInstance()->path();
  // Without rows the batch is dropped uncommitted, its clearTable included.
  if (rows == 0) {
    eng::log("statistics: the career table in %s %s; it starts empty (no finished match among the records in %s)",
             file.c_str(), why, replays.c_str());
    return;
  }
  if (Store::getInstance()->commit(batch)) {
    eng::log("statistics: the career table in %s %s; it was filled from the %d finished matches recorded in %s",
             file.c_str(), why, rows, replays.c_str());
  }
}

// Only adds to the caller's batch, so the row is stored when the caller commits. It does not open
// the table: prepare must have run, or the answer is false.
bool CareerStore::addRow(Store::Batch& batch, const CareerMatch& match) {
  if (!writable()) return false;
  batch.addRow(kTable, rowOf(match));
  return true;
}

bool CareerStore::commitMatch(const MatchRecord& record) {
  prepare();
  Store::Batch batch;
  if (!addRow(batch, matchOf(record, now()))) return false;
  return Store::getInstance()->commit(batch);
}

// A damaged table is repaired on the way: it is set aside, rebuilt from the saved records and read
// once more.
std::vector<CareerMatch> CareerStore::readAll() {
  prepare();
  std::vector<Store::Row> rows;
  std::string error;
  Store* store = Store::getInstance();
  store->readRows(kTable, rows, error);  // a fault leaves `error` set and the rows before it
  std::vector<CareerMatch> matches;
  matches.reserve(rows.size());
  for (Store::Row& row : rows) {
    CareerMatch m;
    if (matchOfRow(row, m)) {
      matches.push_back(std::move(m));
    } else if (error.empty()) {
      // Only the first fault is kept, so the number is right: after four good rows the bad one is
      // row 5. Later good rows are still collected.
      error = "the table career row " + std::to_string(matches.size() + 1) + " is not a match the game writes";
    }
  }
  // A table that cannot be written cannot be replaced either, so the rows that passed are returned
  // as they are.
  if (error.empty() || !writable()) return matches;
  const Store::TableOpening aside = store->setTableAside(schema(), error);
  if (aside.state == Store::TableState::SetAside) {
    rebuild(replaysFolder(""), "was not readable");
    std::string again;
    rows.clear();
    matches.clear();
    // This second reading ignores faults and skips bad rows, so a repair is tried once per call
    // and cannot loop.
    store->readRows(kTable, rows, again);
    for (Store::Row& row : rows) {
      CareerMatch m;
      if (matchOfRow(row, m)) matches.push_back(std::move(m));
    }
  }
  return matches;
}

namespace {

// A text field: quoted, inner quotes doubled; one that a spreadsheet would take for a formula
// (=, +, -, @, a tab or a return first) is kept a text by a leading apostrophe.
std::string csvText(const std::string& text) {
  std::string safe = text;
  // "=1+1" becomes "'=1+1" before it is quoted.
  if (!safe.empty() && std::string("=+-@\t\r").find(safe[0]) != std::string::npos) safe = "'" + safe;
  std::string quoted = "\"";
  for (char c : safe) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvReal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

// The header comes from the schema while the rows are written out by hand below, so both must keep
// the same order. An empty list gives the header alone.
std::string CareerStore::toCsv(const std::vector<CareerMatch>& matches) {
  std::string csv;
  for (const Column& column : schema().columns) csv += (csv.empty() ? "" : ",") + column.name;
  csv += "\r\n";
  for (const CareerMatch& m : matches) {
    std::string line = csvText(m.playedAt) + "," + csvText(m.kind) + "," + csvText(m.level1) + "," +
                       csvText(m.level2) + "," + csvText(m.side1) + "," + csvText(m.side2) + "," +
                       std::to_string(m.formation1) + "," + std::to_string(m.formation2) + "," +
                       std::to_string(m.goals1) + "," + std::to_string(m.goals2) + "," + std::to_string(m.seed) + "," +
                       (m.stats.withFacts ? "1" : "0");
    for (int s = 0; s < 2; ++s) {
      MatchStats::Side side = m.stats.sides[s];
      for (size_t i = 0; i < kSideFigureCount; ++i) line += "," + std::to_string(*sideFigure(side, i));
      line += "," + csvReal(side.fastest) + "," + csvReal(side.longest);
    }
    line += "," + csvText(goalsByDiscText(m.stats));
    csv += line + "\r\n";
  }
  return csv;
}

// The name holds only the local day, so a second export on one day replaces the first. Returns the
// path, or "" with `error` set.
std::string CareerStore::exportCsv(const std::string& folder, std::string& error) {
  const std::string path = folder + "/brimzel-career-" + timeText(std::time(nullptr), "%Y-%m-%d") + ".csv";
  std::string reason;
  // readAll may repair the career table before the file is written.
  if (!eng::Files::writeWholeFile(path, toCsv(readAll()), eng::Files::Existing::Replace, reason)) {
    error = path + " " + reason;
    eng::log("statistics: the career was not exported: %s", error.c_str());
    return "";
  }
  eng::log("statistics: the career was exported to %s", path.c_str());
  return path;
}
