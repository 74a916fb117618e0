// The stored settings on SQLite: opening, checking, setting damaged files aside, reads and writes.
//
// Index of this file
//   opening            the folder, the file or its read-only copy, or memory (StoreFile for the disk)
//   checking           the file's integrity and the settings table's shape
//   the connection     its settings, its statements, memory, closing
//   reads and writes   the key-value settings, flush, batches and their commit
//   tables of rows     their transactions here, the rest in StoreTables
#include "engine/Store.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/StoreFile.h"
#include "engine/StoreSql.h"
#include "engine/StoreTables.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace eng {
namespace {

using storesql::exec;
using storesql::Reset;

const char* const kFileName = "settings.db";
const int kBusyTimeoutMs = 5000;  // another copy of the game holding the file briefly
// Every use of a connection is under the store's own mutex, so SQLite's lock around each of its
// calls would only be taken and given back again (a third of the time reading a table of rows).
const int kOwnLocking = SQLITE_OPEN_NOMUTEX;
// Only these codes mean the bytes themselves are bad; anything else (busy, permissions, I/O) leaves
// the file where it is, since it may be a perfectly good store we just cannot reach right now.
bool meansDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool sameName(const unsigned char* text, const char* name) {
  return text && sqlite3_stricmp(reinterpret_cast<const char*>(text), name) == 0;
}

// Runs a statement that answers with one text row (a pragma); empty answer when it gives none.
int queryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      answer = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

}  // namespace

Store::Store() : mTables(std::make_unique<StoreTables>()) {}

Store* Store::getInstance() {
  // Never destroyed: a worker thread still writing while the process exits keeps a store to
  // write to. Pending writes are committed at the exit all the same.
  static Store* instance = [] {
    auto* store = new Store();
    std::atexit([] { getInstance()->flush(); });
    return store;
  }();
  return instance;
}

Store::~Store() {
  std::lock_guard<std::mutex> lock(mMutex);
  closeLocked();
}

// --- opening -------------------------------------------------------------------------------------

bool Store::open(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mMutex);
  return openLocked(folder);
}

void Store::close() {
  std::lock_guard<std::mutex> lock(mMutex);
  closeLocked();
}

bool Store::openLocked(const std::string& folder) {
  closeLocked();
  mFolder = folder;
  mOpened = true;
  std::string dir = StoreFile::withoutTrailingSlash(folder.empty() ? Files::defaultDataFolder() : folder);
  std::string error;
  if (dir.empty()) {
    log("settings store: no folder to keep settings in (no application name or no home folder); "
        "settings of this run will not be kept");
    openMemoryLocked();
    return false;
  }
  if (!StoreFile::makeFolder(dir, error)) {
    log("settings store: cannot create folder %s (%s); settings of this run will not be kept",
        dir.c_str(), error.c_str());
    openMemoryLocked();
    return false;
  }
  std::string file = dir + "/" + kFileName;
  const std::string odd = StoreFile::notRegularAmong(file);
  if (!odd.empty()) {
    log("settings store: cannot use %s (%s); settings of this run will not be kept", file.c_str(), odd.c_str());
    openMemoryLocked();
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string reason;
    Verdict verdict = openFileLocked(file, reason);
    if (verdict == Verdict::Ready) {
      mPath = file;
      return true;
    }
    if (verdict == Verdict::Unusable && openReadOnlyCopyLocked(file, reason)) {
      return false;
    }
    if (verdict == Verdict::Unusable || attempt > 0) {
      log("settings store: cannot use %s (%s); settings of this run will not be kept", file.c_str(),
          reason.c_str());
      break;
    }
    if (!StoreFile::setAside(file, reason)) {
      break;
    }
  }
  openMemoryLocked();
  return false;
}

bool Store::openReadOnlyCopyLocked(const std::string& file, const std::string& whyNotWritable) {
  if (!StoreFile::exists(file)) {
    return false;
  }
  // Read-only WAL files need their -shm beside them; where none can be made (a read-only folder)
  // the file is read as it stands, without the changes a -wal may still hold.
  std::vector<std::pair<sqlite3_value*, sqlite3_value*>> rows;
  const char* modes[] = {"?mode=ro", "?mode=ro&immutable=1"};
  bool read = false;
  bool withoutWal = false;
  for (const char* mode : modes) {
    read = readRowsLocked(StoreFile::uri(file) + mode, rows);
    withoutWal = mode == modes[1];
    if (read) break;
  }
  if (read) {
    openMemoryLocked();
    copyRowsLocked(rows);
  }
  for (auto& row : rows) {
    sqlite3_value_free(row.first);
    sqlite3_value_free(row.second);
  }
  if (!read || !mDb) {
    return false;
  }
  const bool lostWal = withoutWal && StoreFile::nonEmpty(file + "-wal");
  log("settings store: cannot write %s (%s); playing on with the %d values it holds%s, changes "
      "will not be kept", file.c_str(), whyNotWritable.c_str(), static_cast<int>(rows.size()),
      lostWal ? " (without the last changes in its -wal file, which cannot be read here)" : "");
  return true;
}

bool Store::readRowsLocked(const std::string& uri,
                           std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows) {
  rows.clear();
  bool ok = sqlite3_open_v2(uri.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kOwnLocking, nullptr) == SQLITE_OK;
  std::string reason;
  ok = ok && checkFileLocked(reason) == Verdict::Ready && checkSchemaLocked(reason) == Verdict::Ready;
  sqlite3_stmt* select = nullptr;
  std::string type;
  ok = ok && queryText(mDb, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE", type) == SQLITE_OK;
  if (ok && !type.empty()) {
    ok = sqlite3_prepare_v2(mDb, "SELECT key, value FROM settings", -1, &select, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      rows.emplace_back(sqlite3_value_dup(sqlite3_column_value(select, 0)),
                        sqlite3_value_dup(sqlite3_column_value(select, 1)));
    }
    ok = ok && rc == SQLITE_DONE;
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(mDb);
  mDb = nullptr;
  return ok;
}

void Store::copyRowsLocked(const std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows) {
  for (const auto& row : rows) {
    Reset reset{mUpsert};
    sqlite3_bind_value(mUpsert, 1, row.first);
    sqlite3_bind_value(mUpsert, 2, row.second);
    sqlite3_step(mUpsert);
  }
}

Store::Verdict Store::openFileLocked(const std::string& file, std::string& reason) {
  int rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOwnLocking, nullptr);
  Verdict verdict = Verdict::Ready;
  if (rc != SQLITE_OK) {
    reason = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
    verdict = meansDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  } else {
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
    // A damaged file must be set aside byte for byte: no checkpoint may fold its WAL into it.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(mDb, "main") == 1) {
      reason = "the file is read-only";
      verdict = Verdict::Unusable;
    }
  }
  if (verdict == Verdict::Ready) {
    verdict = checkFileLocked(reason);
  }
  if (verdict == Verdict::Ready) {
    verdict = checkSchemaLocked(reason);
  }
  if (verdict == Verdict::Ready && !configureLocked(true)) {
    reason = sqlite3_errmsg(mDb);
    verdict = Verdict::Unusable;
  }
  if (verdict == Verdict::Ready) {
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return verdict;
  }
  finalizeLocked();
  sqlite3_close_v2(mDb);
  mDb = nullptr;
  return verdict;
}

// --- checking ------------------------------------------------------------------------------------

Store::Verdict Store::checkFileLocked(std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string problem;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && problem.empty()) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      if (!sameName(text, "ok")) {
        problem = text ? reinterpret_cast<const char*>(text) : "no answer";
      }
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(mDb);
    return meansDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  }
  if (!problem.empty()) {
    // The check may report a page of findings; the start says enough for a one-line log.
    std::replace(problem.begin(), problem.end(), '\n', ' ');
    reason = "integrity check failed: " + problem.substr(0, 160);
    return Verdict::Damaged;
  }
  return Verdict::Ready;
}

Store::Verdict Store::checkSchemaLocked(std::string& reason) {
  std::string type;
  int rc = queryText(mDb, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE",
                     type);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(mDb);
    return meansDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  }
  if (type.empty()) {
    return Verdict::Ready;  // a new or empty database: the table is created next
  }
  if (type != "table") {
    reason = "settings is a " + type + ", not a table";
    return Verdict::Damaged;
  }
  // Exactly (key TEXT PRIMARY KEY, value): anything else would make writes fail or mix up keys.
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(mDb, "PRAGMA table_info(settings)", -1, &statement, nullptr);
  int columns = 0;
  bool keyOk = false;
  bool valueOk = false;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      ++columns;
      const unsigned char* name = sqlite3_column_text(statement, 1);
      const unsigned char* declared = sqlite3_column_text(statement, 2);
      int primaryKey = sqlite3_column_int(statement, 5);
      keyOk = keyOk || (sameName(name, "key") && sameName(declared, "TEXT") && primaryKey == 1);
      valueOk = valueOk || (sameName(name, "value") && primaryKey == 0);
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(mDb);
    return meansDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  }
  if (columns != 2 || !keyOk || !valueOk) {
    reason = "the settings table has the wrong columns";
    return Verdict::Damaged;
  }
  return Verdict::Ready;
}

// --- the connection ------------------------------------------------------------------------------

bool Store::configureLocked(bool onDisk) {
  std::string error;
  if (onDisk) {
    std::string mode;
    if (queryText(mDb, "PRAGMA journal_mode = WAL", mode) != SQLITE_OK) {
      return false;
    }
    if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
      // Still crash-safe with the rollback journal, only slower; worth a line, not a refusal.
      log("settings store: journal mode stays %s (no WAL on this file system)", mode.c_str());
    }
  }
  return exec(mDb, "PRAGMA synchronous = FULL", error) &&
         exec(mDb, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)", error) &&
         prepareLocked();
}

void Store::openMemoryLocked() {
  if (sqlite3_open_v2(":memory:", &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOwnLocking, nullptr) ==
          SQLITE_OK &&
      configureLocked(false)) {
    return;
  }
  // Without even a memory store every read gives its default and writes are dropped.
  log("settings store: cannot open a store in memory (%s)", mDb ? sqlite3_errmsg(mDb) : "no memory");
  finalizeLocked();
  sqlite3_close_v2(mDb);
  mDb = nullptr;
}

bool Store::prepareLocked() {
  const unsigned int flags = SQLITE_PREPARE_PERSISTENT;
  return sqlite3_prepare_v3(mDb, "SELECT value FROM settings WHERE key = ?1", -1, flags, &mSelect,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(mDb, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1,
                            flags, &mUpsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(mDb, "DELETE FROM settings WHERE key = ?1", -1, flags, &mDelete,
                            nullptr) == SQLITE_OK;
}

void Store::finalizeLocked() {
  sqlite3_finalize(mSelect);
  sqlite3_finalize(mUpsert);
  sqlite3_finalize(mDelete);
  mSelect = mUpsert = mDelete = nullptr;
}

void Store::closeLocked() {
  mTables->forgetAll();
  if (mDb && !sqlite3_get_autocommit(mDb)) {
    std::string error;
    if (exec(mDb, "COMMIT", error)) {
      ++mTransactions;
    } else {
      log("settings store: cannot save %s on closing (%s)", mPath.c_str(), error.c_str());
    }
  }
  finalizeLocked();
  if (mDb) {
    sqlite3_close_v2(mDb);
    mDb = nullptr;
  }
  mPath.clear();
  mOpened = false;
}

void Store::ensureOpenLocked() {
  if (!mOpened) {
    openLocked(mFolder);
  }
}

// --- reads and writes ----------------------------------------------------------------------------

sqlite3_stmt* Store::findLocked(const char* key) {
  ensureOpenLocked();
  if (!key) {
    log("settings store: read with no key");
    return nullptr;
  }
  if (!mSelect) {
    return nullptr;
  }
  sqlite3_bind_text(mSelect, 1, key, -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(mSelect);
  if (rc == SQLITE_ROW && sqlite3_column_type(mSelect, 0) != SQLITE_NULL) {
    return mSelect;  // the caller reads column 0, then resets
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log("settings store: cannot read %s (%s)", key, sqlite3_errmsg(mDb));
  }
  Reset reset{mSelect};
  return nullptr;
}

bool Store::beginLocked() {
  if (!sqlite3_get_autocommit(mDb)) {
    return true;
  }
  std::string error;
  if (!exec(mDb, "BEGIN IMMEDIATE", error)) {
    log("settings store: cannot start saving (%s)", error.c_str());
    return false;
  }
  return true;
}

void Store::writeLocked(const char* key, sqlite3_stmt* statement, const char* what) {
  Reset reset{statement};
  beginLocked();  // without a transaction the write still lands, committed on its own
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    log("settings store: cannot %s %s (%s)", what, key, sqlite3_errmsg(mDb));
  }
}

int Store::getIntegerForKey(const char* key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  sqlite3_stmt* row = findLocked(key);
  if (!row) {
    return defaultValue;
  }
  Reset reset{row};
  sqlite3_int64 value = sqlite3_column_int64(row, 0);
  return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

std::string Store::getStringForKey(const char* key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  sqlite3_stmt* row = findLocked(key);
  if (!row) {
    return defaultValue;
  }
  Reset reset{row};
  const unsigned char* text = sqlite3_column_text(row, 0);
  int bytes = sqlite3_column_bytes(row, 0);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : "";
}

bool Store::getBoolForKey(const char* key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  sqlite3_stmt* row = findLocked(key);
  if (!row) {
    return defaultValue;
  }
  Reset reset{row};
  return sqlite3_column_int64(row, 0) != 0;
}

bool Store::hasKey(const char* key) {
  std::lock_guard<std::mutex> lock(mMutex);
  sqlite3_stmt* row = findLocked(key);
  Reset reset{row};
  return row != nullptr;
}

void Store::setIntegerForKey(const char* key, int value) {
  std::lock_guard<std::mutex> lock(mMutex);
  ensureOpenLocked();
  if (!key || !mUpsert) {
    log("settings store: write dropped (%s)", key ? "no store" : "no key");
    return;
  }
  sqlite3_bind_text(mUpsert, 1, key, -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(mUpsert, 2, value);
  writeLocked(key, mUpsert, "write");
}

void Store::setStringForKey(const char* key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mMutex);
  ensureOpenLocked();
  if (!key || !mUpsert) {
    log("settings store: write dropped (%s)", key ? "no store" : "no key");
    return;
  }
  sqlite3_bind_text(mUpsert, 1, key, -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(mUpsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  writeLocked(key, mUpsert, "write");
}

void Store::setBoolForKey(const char* key, bool value) {
  setIntegerForKey(key, value ? 1 : 0);
}

void Store::deleteKey(const char* key) {
  std::lock_guard<std::mutex> lock(mMutex);
  ensureOpenLocked();
  if (!key || !mDelete) {
    log("settings store: delete dropped (%s)", key ? "no store" : "no key");
    return;
  }
  sqlite3_bind_text(mDelete, 1, key, -1, SQLITE_TRANSIENT);
  writeLocked(key, mDelete, "delete");
}

void Store::flush() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mDb || sqlite3_get_autocommit(mDb)) {
    return;  // nothing pending
  }
  std::string error;
  if (exec(mDb, "COMMIT", error)) {
    ++mTransactions;
    return;
  }
  if (sqlite3_get_autocommit(mDb)) {
    log("settings store: cannot save %s (%s); the unsaved changes are lost", mPath.c_str(),
        error.c_str());
  } else {
    log("settings store: cannot save %s yet (%s); will retry on the next flush", mPath.c_str(),
        error.c_str());
  }
}

void Store::Batch::setInteger(const std::string& key, int value) {
  mWrites.push_back(Write{key, false, value, std::string()});
}

void Store::Batch::setString(const std::string& key, const std::string& value) {
  mWrites.push_back(Write{key, true, 0, value});
}

void Store::Batch::setBool(const std::string& key, bool value) { setInteger(key, value ? 1 : 0); }

bool Store::applyLocked(const Batch::Write& write) {
  Reset reset{mUpsert};
  sqlite3_bind_text(mUpsert, 1, write.key.c_str(), -1, SQLITE_TRANSIENT);
  if (write.isText) {
    sqlite3_bind_text(mUpsert, 2, write.text.data(), static_cast<int>(write.text.size()),
                      SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int(mUpsert, 2, write.number);
  }
  return sqlite3_step(mUpsert) == SQLITE_DONE;
}

bool Store::commitLocked(const char* what) {
  std::string error;
  if (exec(mDb, "COMMIT", error)) {
    ++mTransactions;
    return true;
  }
  // A failed COMMIT may leave the transaction open; give it up so reads show the file again.
  if (!sqlite3_get_autocommit(mDb)) {
    std::string ignored;
    exec(mDb, "ROLLBACK", ignored);
  }
  log("settings store: cannot save %s to %s (%s); it was not saved", what,
      mPath.empty() ? "memory" : mPath.c_str(), error.c_str());
  return false;
}

void Store::Batch::addRow(const std::string& table, Row row) { mRows.push_back(TableRow{table, std::move(row)}); }

void Store::Batch::clearTable(const std::string& table) { mClears.push_back(table); }

void Store::Batch::append(const Batch& other) {
  mWrites.insert(mWrites.end(), other.mWrites.begin(), other.mWrites.end());
  mClears.insert(mClears.end(), other.mClears.begin(), other.mClears.end());
  mRows.insert(mRows.end(), other.mRows.begin(), other.mRows.end());
}

bool Store::commit(const Batch& batch) {
  std::lock_guard<std::mutex> lock(mMutex);
  ensureOpenLocked();
  if (!mDb || !mUpsert) {
    log("settings store: a batch of %zu writes was dropped (no store)", batch.size());
    return false;
  }
  std::string error;
  // Writes made before stay a transaction of their own, so a failed batch cannot take them along.
  if (!sqlite3_get_autocommit(mDb)) {
    if (!exec(mDb, "COMMIT", error)) {
      log("settings store: cannot save %s (%s); a batch of %zu writes waits for it and was not "
          "saved", mPath.c_str(), error.c_str(), batch.size());
      return false;
    }
    ++mTransactions;
  }
  if (!exec(mDb, "BEGIN IMMEDIATE", error)) {
    log("settings store: cannot start saving a batch of %zu writes (%s)", batch.size(),
        error.c_str());
    return false;
  }
  for (const Batch::Write& write : batch.mWrites) {
    if (!applyLocked(write)) {
      log("settings store: cannot write %s (%s); the batch of %zu writes is given up",
          write.key.c_str(), sqlite3_errmsg(mDb), batch.size());
      std::string ignored;
      exec(mDb, "ROLLBACK", ignored);
      return false;
    }
  }
  if (!mTables->applyRows(mDb, batch)) {
    std::string ignored;
    exec(mDb, "ROLLBACK", ignored);
    return false;
  }
  const std::string what = "a batch of " + std::to_string(batch.size()) + " writes";
  return commitLocked(what.c_str());
}

// --- tables of rows (StoreTables) ----------------------------------------------------------------

template <typename Work>
Store::TableOpening Store::inTableTransactionLocked(const TableSchema& schema, Work work) {
  ensureOpenLocked();
  TableOpening opening;
  if (!StoreTables::schemaIsSound(schema)) {
    opening.reason = "the table's schema is not sound";
    return opening;
  }
  if (!mDb || !mUpsert) {
    opening.reason = "no store";
    return opening;
  }
  std::string error;
  // Writes made before stay a transaction of their own, as a batch's do.
  if (!sqlite3_get_autocommit(mDb) && !commitLocked("the pending writes")) {
    opening.reason = "the pending writes cannot be saved";
    return opening;
  }
  if (!exec(mDb, "BEGIN IMMEDIATE", error)) {
    opening.reason = error;
    log("settings store: cannot open the table %s (%s)", schema.name.c_str(), error.c_str());
    return opening;
  }
  opening = work();
  const std::string what = "the table " + schema.name;
  if (opening.state == TableState::Unavailable) {
    std::string ignored;
    exec(mDb, "ROLLBACK", ignored);
  } else if (!commitLocked(what.c_str())) {
    opening.state = TableState::Unavailable;
    opening.reason = "it cannot be saved";
  }
  if (opening.state == TableState::Unavailable) {
    mTables->forget(schema.name);
    log("settings store: the table %s cannot be used (%s)", schema.name.c_str(), opening.reason.c_str());
  }
  return opening;
}

std::string Store::whereLocked() const { return mPath.empty() ? "memory" : mPath; }

Store::TableOpening Store::openTable(const TableSchema& schema) {
  std::lock_guard<std::mutex> lock(mMutex);
  return inTableTransactionLocked(schema, [this, &schema]() { return mTables->open(mDb, schema, whereLocked()); });
}

Store::TableOpening Store::setTableAside(const TableSchema& schema, const std::string& why) {
  std::lock_guard<std::mutex> lock(mMutex);
  return inTableTransactionLocked(
      schema, [this, &schema, &why]() { return mTables->openAside(mDb, schema, why, whereLocked()); });
}

bool Store::isTableOpen(const std::string& table, bool* writable) const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mTables->isOpen(table, writable);
}

bool Store::readRows(const std::string& table, std::vector<Row>& rows, std::string& error) {
  std::lock_guard<std::mutex> lock(mMutex);
  return mTables->readRows(mDb, table, rows, error);
}

long Store::countRows(const std::string& table) {
  std::lock_guard<std::mutex> lock(mMutex);
  return mTables->countRows(mDb, table);
}

long Store::transactionCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mTransactions;
}

std::string Store::path() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mPath;
}

bool Store::inMemory() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mOpened && mPath.empty();
}

}  // namespace eng
