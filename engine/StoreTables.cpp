// The settings store's tables of rows (see StoreTables.h).
#include "engine/StoreTables.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/StoreSql.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <utility>

namespace eng {
namespace {

using storesql::exec;
using storesql::Reset;


// Opens, checks, fills and reads the rows tables that share the settings database. Opening
// compares a table's kept version and columns with the caller's schema, renames a misfit aside,
// creates a fresh table where needed and records it in mTables with a prepared insert. Adding,
// reading and counting rows then depend on that record, so a table must be opened before its other
// uses and is unknown again once forgotten. No function here begins or commits a transaction:
// grouping the steps, and undoing them after a failure, is left to the caller.
const char* const kVersionsTable = "store_tables";
// Upper bound on the numbers setAside tries after "_damaged_", so the search for a free name ends.
constexpr int kMaxAsideTables = 1000;
// A text in a table is something the caller wrote (a name, a date); a longer one is damage.
constexpr int kMaxTableTextBytes = 4096;

// Table and column names go into SQL text between double quotes, because SQLite cannot bind an
// identifier as a parameter. This rule keeps quote marks and spaces out of them: "lap_times2"
// passes, while "2laps", "Laps" and an empty name fail. The casts are needed because the cctype
// functions are undefined for negative char values.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64 || !std::islower(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
  });
}

// These words serve both to create a column and to check it later in checkColumns, so changing one
// makes tables already in a file fail the column check.
const char* typeName(Store::ColumnType type) {
  switch (type) {
    case Store::ColumnType::Integer: return "INTEGER";
    case Store::ColumnType::Real: return "REAL";
    case Store::ColumnType::Text: return "TEXT";
  }
  return "TEXT";
}

// Wording for readRows errors; the default case is reached for SQL NULL.
const char* heldName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "bytes";
    default: return "nothing";
  }
}

// The quoted names in schema order, such as "name", "points". The insert's parameters and
// readRows's column indexes both count on this order.
std::string columnList(const Store::TableSchema& schema) {
  std::string list;
  for (const Store::Column& column : schema.columns) list += (list.empty() ? "\"" : ", \"") + column.name + "\"";
  return list;
}

// The type of the schema object `name` ("table", "view", ...), "" when there is none.
std::string objectType(sqlite3* db, const std::string& name) {
  sqlite3_stmt* statement = nullptr;
  std::string type;
  // SQLite treats object names as case-insensitive, so the lookup does too: an existing "Laps"
  // would clash with a new "laps". A failed query also gives "", the same answer as no object.
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &statement,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      type = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  sqlite3_finalize(statement);
  return type;
}

// The version kept for `name`, 0 when none is.
int keptVersion(sqlite3* db, const std::string& name) {
  sqlite3_stmt* statement = nullptr;
  int version = 0;
  const std::string sql = std::string("SELECT version FROM ") + kVersionsTable + " WHERE name = ?1";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
      // Zero is kept for "no version", so a stored number below 1 comes back as -1. Large numbers
      // are clamped, not cut: 5000000000 becomes INT_MAX and still compares as a later version,
      // where a plain cast to a 32-bit int would give 705032704.
      version = value < 1 ? -1 : static_cast<int>(std::min<sqlite3_int64>(value, INT_MAX));
    }
  }
  sqlite3_finalize(statement);
  return version;
}

// Replaces any row already kept under the name. That matters after a table was set aside, because
// its old version row stays in place until the new table's version overwrites it.
bool keepVersion(sqlite3* db, const std::string& name, int version, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = std::string("INSERT OR REPLACE INTO ") + kVersionsTable + "(name, version) VALUES(?1, ?2)";
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, version);
    rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  // The message is taken before the finalize, since a later call on the connection may replace it.
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

// Binds only when the variant's alternative matches the column type exactly; nothing is converted,
// so a long long offered to a Real column gives false. Parameter indexes start at 1, unlike the
// column indexes in readValue. SQLITE_TRANSIENT makes SQLite copy the text, so the row need not
// outlive the call.
bool bindValue(sqlite3_stmt* statement, int index, const Store::Value& value, Store::ColumnType type) {
  if (type == Store::ColumnType::Integer && std::holds_alternative<long long>(value)) {
    return sqlite3_bind_int64(statement, index, std::get<long long>(value)) == SQLITE_OK;
  }
  if (type == Store::ColumnType::Real && std::holds_alternative<double>(value)) {
    return sqlite3_bind_double(statement, index, std::get<double>(value)) == SQLITE_OK;
  }
  if (type == Store::ColumnType::Text && std::holds_alternative<std::string>(value)) {
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }
  return false;
}

// Column `index` of the current row as `type`; "" when it is one, else what it holds instead.
std::string readValue(sqlite3_stmt* statement, int index, Store::ColumnType type, Store::Value& out) {
  const int held = sqlite3_column_type(statement, index);
  if (type == Store::ColumnType::Integer && held == SQLITE_INTEGER) {
    out = static_cast<long long>(sqlite3_column_int64(statement, index));
  } else if (type == Store::ColumnType::Real && (held == SQLITE_FLOAT || held == SQLITE_INTEGER)) {
    const double value = sqlite3_column_double(statement, index);
    if (!std::isfinite(value)) return "a real that is not finite";
    out = value;
  } else if (type == Store::ColumnType::Text && held == SQLITE_TEXT) {
    const int bytes = sqlite3_column_bytes(statement, index);
    if (bytes > kMaxTableTextBytes) return "a text of " + std::to_string(bytes) + " bytes";
    const unsigned char* text = sqlite3_column_text(statement, index);
    // Built from the byte count, so a text with a zero byte inside keeps its full length.
    out = std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
  } else {
    return heldName(held);
  }
  return "";
}

}  // namespace


// Checks what the caller wrote in code, not what the file holds. The name of the versions table is
// refused because a caller's table of that name would collide with the bookkeeping that open
// relies on.
bool StoreTables::schemaIsSound(const Store::TableSchema& schema) {
  if (!ENG_ASSERT(isPlainName(schema.name) && schema.name != kVersionsTable,
                  "openTable: a table name is lower-case letters, digits and '_', starting with a letter, "
                  "and not store_tables")) {
    return false;
  }
  if (!ENG_ASSERT(schema.version >= 1 && !schema.columns.empty(),
                  "openTable: give the table a version of 1 or more and at least one column")) {
    return false;
  }
  for (const Store::Column& column : schema.columns) {
    if (!ENG_ASSERT(isPlainName(column.name), "openTable: a column name is lower-case letters, digits and '_'")) {
      return false;
    }
  }
  return true;
}

// The result starts as Unavailable, so an early return needs only a reason. Otherwise the state is
// settled first, then a misfit is set aside, then a fresh table is created, and last the table is
// recorded in mTables.
Store::TableOpening StoreTables::open(sqlite3* db, const Store::TableSchema& schema, const std::string& where) {
  Store::TableOpening opening;
  std::string error;
  // Must exist before keptVersion runs: without it that query fails and reads as version 0, and an
  // existing table would be set aside as having no version.
  const std::string versions =
      std::string("CREATE TABLE IF NOT EXISTS ") + kVersionsTable + "(name TEXT PRIMARY KEY, version INTEGER NOT NULL)";
  if (!exec(db, versions.c_str(), error)) {
    opening.reason = error;
    return opening;
  }
  const std::string type = objectType(db, schema.name);
  opening.storedVersion = keptVersion(db, schema.name);
  // A non-empty reason here means the table must be set aside. With a schema of version 2, a
  // stored 3 gives Newer, a stored 2 goes on to the column check, and a stored 1, 0 or -1 fills in
  // the reason. Columns are compared only when the versions are equal.
  std::string why;
  if (type.empty()) {
    opening.state = Store::TableState::Created;
  } else if (type != "table") {
    // Not a table of rows: nothing in it to keep, and the name is the table's.
    const std::string drop = "DROP " + type + " \"" + schema.name + "\"";
    if (!exec(db, drop.c_str(), error)) {
      opening.reason = error;
      return opening;
    }
    log("settings store: the table %s in %s is a %s, not a table; it is made anew", schema.name.c_str(),
        where.c_str(), type.c_str());
    opening.state = Store::TableState::Created;
  } else if (opening.storedVersion > schema.version) {
    opening.state = Store::TableState::Newer;
  } else if (opening.storedVersion == 0 || opening.storedVersion < 0) {
    why = "no version is kept for it";
  } else if (opening.storedVersion < schema.version) {
    why = "an older version (" + std::to_string(opening.storedVersion) + ") wrote it";
  } else {
    why = checkColumns(db, schema, true);
    if (why.empty()) opening.state = Store::TableState::Ready;
  }
  if (!why.empty() && !setAside(db, schema, why, where, opening)) return opening;
  const bool fresh = opening.state == Store::TableState::Created || opening.state == Store::TableState::SetAside;
  // The error goes straight into the opening's reason, which is written only on failure, so a
  // table set aside keeps the reason setAside gave it.
  if (fresh && !create(db, schema, opening.reason)) {
    opening.state = Store::TableState::Unavailable;
    return opening;
  }
  if (opening.state == Store::TableState::Newer) {
    opening.reason = "a later version (" + std::to_string(opening.storedVersion) + ") wrote it";
    log("settings store: the table %s was written by a later version (%d, this one knows %d); it is read and "
        "left as it is", schema.name.c_str(), opening.storedVersion, schema.version);
  }
  OpenTable& table = mTables[schema.name];
  // A table opened a second time still owns its earlier insert statement; the assignment below
  // would lose the pointer. Finalizing null does nothing, which covers a new entry.
  sqlite3_finalize(table.insert);
  table = OpenTable{schema, opening.state != Store::TableState::Newer, nullptr};
  if (table.writable) {
    std::string marks;
    // Numbered parameters, one per column: three columns give "?1, ?2, ?3", matching the i + 1
    // that applyRows binds with.
    for (size_t i = 1; i <= schema.columns.size(); ++i) marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    const std::string sql = "INSERT INTO \"" + schema.name + "\"(" + columnList(schema) + ") VALUES(" + marks + ")";
    // Kept prepared for the life of the entry, hence the persistent hint. forget, forgetAll or a
    // later open of the same table finalizes it.
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &table.insert, nullptr) != SQLITE_OK) {
      opening.state = Store::TableState::Unavailable;
      opening.reason = sqlite3_errmsg(db);
    }
  }
  return opening;
}

std::string StoreTables::checkColumns(sqlite3* db, const Store::TableSchema& schema, bool exactly) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "PRAGMA table_info(\"" + schema.name + "\")";
  std::vector<std::pair<std::string, std::string>> found;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // In a table_info row, column 1 is the name and column 2 the declared type.
    const unsigned char* name = sqlite3_column_text(statement, 1);
    const unsigned char* type = sqlite3_column_text(statement, 2);
    found.emplace_back(name ? reinterpret_cast<const char*>(name) : "", type ? reinterpret_cast<const char*>(type) : "");
  }
  sqlite3_finalize(statement);
  // Besides finding extra or lacking columns, this keeps found[i] below within bounds.
  if (exactly && found.size() != schema.columns.size()) {
    return "it has " + std::to_string(found.size()) + " columns, not " + std::to_string(schema.columns.size());
  }
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    const Store::Column& column = schema.columns[i];
    auto same = [&column](const std::pair<std::string, std::string>& f) {
      return f.first == column.name && sqlite3_stricmp(f.second.c_str(), typeName(column.type)) == 0;
    };
    const bool there = exactly ? same(found[i]) : std::any_of(found.begin(), found.end(), same);
    if (!there) return "it has no column " + column.name + " " + typeName(column.type) + (exactly ? " in its place" : "");
  }
  return "";
}

// Renames the table with its rows and frees its name, but creates nothing: the caller makes the
// new table. On failure the state is left as it was and the reason tells both what was wrong and
// why the rename failed.
bool StoreTables::setAside(sqlite3* db, const Store::TableSchema& schema, const std::string& why,
                           const std::string& where, Store::TableOpening& opening) {
  std::string aside;
  for (int n = 1; n <= kMaxAsideTables && aside.empty(); ++n) {
    const std::string candidate = schema.name + "_damaged_" + std::to_string(n);
    // Any kind of object counts as taken, not just tables. If laps_damaged_1 exists, the table
    // laps becomes laps_damaged_2.
    if (objectType(db, candidate).empty()) aside = candidate;
  }
  std::string error;
  const std::string rename = "ALTER TABLE \"" + schema.name + "\" RENAME TO \"" + aside + "\"";
  if (aside.empty() || !exec(db, rename.c_str(), error)) {
    opening.reason = why + "; it cannot be set aside (" + (aside.empty() ? "no free name" : error) + ")";
    return false;
  }
  opening.state = Store::TableState::SetAside;
  opening.reason = why;
  opening.asideName = aside;
  log("settings store: the table %s in %s is not readable (%s); moved it to %s and starting it anew",
      schema.name.c_str(), where.c_str(), why.c_str(), aside.c_str());
  return true;
}

// The version is recorded only once the table exists. Both steps must succeed, since a table
// without a kept version is set aside at its next opening.
bool StoreTables::create(sqlite3* db, const Store::TableSchema& schema, std::string& error) {
  std::string columns;
  for (const Store::Column& column : schema.columns) {
    columns += (columns.empty() ? "\"" : ", \"") + column.name + "\" " + typeName(column.type) + " NOT NULL";
  }
  const std::string create = "CREATE TABLE \"" + schema.name + "\"(" + columns + ")";
  return exec(db, create.c_str(), error) && keepVersion(db, schema.name, schema.version, error);
}

// Clears run before inserts, so a batch that clears a table and adds rows to it ends with just its
// own rows. False means an SQL step failed with earlier changes possibly applied, which the caller
// must roll back. A row that is left out does not make the answer false.
bool StoreTables::applyRows(sqlite3* db, const Store::Batch& batch) {
  std::string error;
  for (const std::string& table : batch.mClears) {
    if (!writable(table)) continue;
    const std::string sql = "DELETE FROM \"" + table + "\"";
    if (!exec(db, sql.c_str(), error)) {
      log("settings store: cannot empty the table %s (%s); the batch is given up", table.c_str(), error.c_str());
      return false;
    }
  }
  for (const Store::Batch::TableRow& entry : batch.mRows) {
    if (!writable(entry.table)) {
      log("settings store: a row for the table %s is left out (the table is not open for writing)",
          entry.table.c_str());
      continue;
    }
    const OpenTable& table = mTables.at(entry.table);
    const std::vector<Store::Column>& columns = table.schema.columns;
    // Declared before the first bind, so that each way out of this pass, including continue and
    // return, resets the shared insert and drops its bindings before the next row uses it.
    Reset reset{table.insert};
    bool bound = ENG_ASSERT(entry.row.size() == columns.size(), "addRow: give one value per column of the table");
    for (size_t i = 0; bound && i < columns.size(); ++i) {
      bound = ENG_ASSERT(bindValue(table.insert, static_cast<int>(i + 1), entry.row[i], columns[i].type),
                         "addRow: a value is not of its column's type");
    }
    // A row with the wrong number or types of values is skipped, and the rest of the batch goes
    // on.
    if (!bound) continue;
    if (sqlite3_step(table.insert) != SQLITE_DONE) {
      log("settings store: cannot add a row to the table %s (%s); the batch is given up", entry.table.c_str(),
          sqlite3_errmsg(db));
      return false;
    }
  }
  return true;
}

bool StoreTables::readRows(sqlite3* db, const std::string& table, std::vector<Store::Row>& rows,
                           std::string& error) const {
  rows.clear();
  auto found = mTables.find(table);
  if (!db || found == mTables.end()) {
    error = "the table " + table + " is not open";
    return false;
  }
  const Store::TableSchema& schema = found->second.schema;
  // The insert gives no rowid, so SQLite normally assigns one above the largest in the table;
  // ordering by it returns rows in the order they were added.
  const std::string sql = "SELECT " + columnList(schema) + " FROM \"" + table + "\" ORDER BY rowid";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error = "the table " + table + " cannot be read (" + sqlite3_errmsg(db) + ")";
    return false;
  }
  int rc = SQLITE_ROW;
  error.clear();
  // The error is tested before stepping, so reading stops at the first bad value.
  while (error.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    Store::Row row(schema.columns.size());
    for (size_t i = 0; i < schema.columns.size() && error.empty(); ++i) {
      const std::string held = readValue(statement, static_cast<int>(i), schema.columns[i].type, row[i]);
      if (!held.empty()) {
        // Rows are counted from 1 and `rows` holds just the good ones so far: after three good
        // rows, the fault is reported in row 4.
        error = "the table " + table + " row " + std::to_string(rows.size() + 1) + ": " + schema.columns[i].name +
                " holds " + held + ", not " + (schema.columns[i].type == Store::ColumnType::Text ? "a text" : "a number");
      }
    }
    if (error.empty()) rows.push_back(std::move(row));
  }
  // A loop ended by a bad value leaves rc at SQLITE_ROW; testing the error first keeps that
  // message from being replaced by a general one.
  if (error.empty() && rc != SQLITE_DONE) error = "the table " + table + " cannot be read (" + sqlite3_errmsg(db) + ")";
  sqlite3_finalize(statement);
  return error.empty();
}

long StoreTables::countRows(sqlite3* db, const std::string& table) const {
  if (!db || mTables.find(table) == mTables.end()) return -1;
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "SELECT count(*) FROM \"" + table + "\"";
  long count = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    count = static_cast<long>(sqlite3_column_int64(statement, 0));
  }
  sqlite3_finalize(statement);
  return count;
}

// Moves the table away whatever its version and columns say, then lets open find the name free and
// create it. If the name is already free there is nothing to rename, and asideName stays empty.
// When the rename fails, mTables is not touched.
Store::TableOpening StoreTables::openAside(sqlite3* db, const Store::TableSchema& schema, const std::string& why,
                                           const std::string& where) {
  Store::TableOpening opening;
  if (!objectType(db, schema.name).empty() && !setAside(db, schema, why, where, opening)) return opening;
  // Saved because the next line replaces the whole opening. A Created result is then reported as
  // SetAside, with the caller's reason.
  const std::string aside = opening.asideName;
  opening = open(db, schema, where);
  if (opening.state == Store::TableState::Created) {
    opening.state = Store::TableState::SetAside;
    opening.reason = why;
    opening.asideName = aside;
  }
  return opening;
}

// A table from a later version is open but not writable, so the two answers can differ. The out
// parameter is set even when the table is not open.
bool StoreTables::isOpen(const std::string& table, bool* writableOut) const {
  auto found = mTables.find(table);
  if (writableOut) *writableOut = writable(table);
  return found != mTables.end();
}

// The statement is finalized before the erase, because the map entry holds the only pointer to it.
// The table in the file is not touched.
void StoreTables::forget(const std::string& table) {
  auto found = mTables.find(table);
  if (found == mTables.end()) return;
  sqlite3_finalize(found->second.insert);
  mTables.erase(found);
}

// SQLite refuses to close a connection with sqlite3_close while prepared statements remain, so
// these have to be finalized before that.
void StoreTables::forgetAll() {
  for (auto& entry : mTables) sqlite3_finalize(entry.second.insert);
  mTables.clear();
}

// The insert is checked as well as the flag, because its preparation can fail after the entry was
// recorded. applyRows relies on this test before it looks the table up with at() and steps its
// insert.
bool StoreTables::writable(const std::string& table) const {
  auto found = mTables.find(table);
  return found != mTables.end() && found->second.writable && found->second.insert;
}

}  // namespace eng
