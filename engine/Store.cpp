// The stored settings on SQLite: opening, checking, setting damaged files aside, reads and writes.
#include "engine/Store.h"

#include "engine/Assert.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

const char* const kFileName = "settings.db";
const int kBusyTimeoutMs = 5000;  // another copy of the game holding the file briefly
// Every use of a connection is under the store's own mutex, so SQLite's lock around each of its
// calls would only be taken and given back again (a third of the time reading a table of rows).
const int kOwnLocking = SQLITE_OPEN_NOMUTEX;
// Bounds the search for a free name in setAsideLocked; when all are taken the damaged file stays
// where it is and the run uses a memory store.
const int kMaxDamagedCopies = 1000;
// Companions SQLite keeps beside the file; a stale WAL left next to a fresh file would be replayed
// into it, so they always move together with the file.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// lstat looks at the name itself, so a dangling symbolic link counts as present and its name is
// not picked as free.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// SQLite opens and reads a pipe or a device as if it were the file, and a pipe with no writer
// stalls the opening for ever: anything at these paths but a regular file is refused unread.
// "" when the file and its companions are regular files or absent, else what is wrong.
std::string notRegularAmong(const std::string& file) {
  std::vector<std::string> paths = {file};
  for (const char* companion : kCompanions) paths.push_back(file + companion);
  for (const std::string& path : paths) {
    struct stat info;
    // stat follows links, so a link to a regular file is accepted. A path that cannot be examined,
    // such as an absent companion, passes as well.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      return path + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
    }
  }
  return "";
}

bool isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and its missing parents with mode 0700, as the XDG rules ask for data folders.
bool makeFolder(const std::string& folder, std::string& error) {
  // Starts the search after a leading slash, so "/a/b/c" makes "/a", "/a/b" and then "/a/b/c". On
  // the last round slash is npos and substr gives the whole path. EEXIST is accepted for parts
  // already there; the isFolder check afterwards catches a file standing at the final name.
  for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  if (!isFolder(folder)) {
    error = "not a folder";
    return false;
  }
  return true;
}

std::string withoutTrailingSlash(std::string folder) {
  // The size test keeps the root folder "/" from turning into an empty string, which openLocked
  // takes to mean that there is no folder.
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

// Only these codes mean the bytes themselves are bad; anything else (busy, permissions, I/O) leaves
// the file where it is, since it may be a perfectly good store we just cannot reach right now.
bool meansDamage(int code) {
  // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
  // and 267 & 0xff is 11, SQLITE_CORRUPT. Comparing the full code would miss such variants once
  // extended codes are switched on.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool sameName(const unsigned char* text, const char* name) {
  return text && sqlite3_stricmp(reinterpret_cast<const char*>(text), name) == 0;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
  // SQLite allocates the message and the caller must free it. It stays null on success, and may be
  // null on failure, which is why errstr is the fallback; sqlite3_free accepts null.
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    error = message ? message : sqlite3_errstr(rc);
  }
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// Runs a statement that answers with one text row (a pragma); empty answer when it gives none.
int queryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  // Both "one row" and "no row" are folded into SQLITE_OK, so callers test a single code. Without
  // a row the answer is left as it was, so callers pass in an empty string and read "" as "none".
  // The text is copied before the finalize, which ends its lifetime.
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

// A "file:" URI for a path, every byte but the plain ones escaped, so '?', '#' or '%' in a
// folder name stay part of the path.
std::string fileUri(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  // The byte must be unsigned: isalnum is undefined for negative values, and the shift must give
  // an index from 0 to 15. A '?' is 0x3F and becomes "%3F".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri;
}

bool nonEmpty(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

// Leaves a statement ready for the next call however the current one ends.
struct Reset {
  // May be null, which hasKey relies on when no row was found. Clearing the bindings is a step of
  // its own because sqlite3_reset keeps them, and the key and value of one call would stay bound
  // into the next.
  sqlite3_stmt* statement;
  ~Reset() {
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  }
};

}  // namespace

Store* Store::getInstance() {
  // Never destroyed: a worker thread still writing while the process exits keeps a store to
  // write to. Pending writes are committed at the exit all the same.
  static Store* instance = [] {
    // The initialiser of a function-local static runs once even when several threads arrive
    // together, so one store is made and one exit handler registered. The handler calls
    // getInstance only at exit, when the static is already set.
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

// Methods ending in Locked expect mMutex to be held already. The public ones take it and then call
// those; a Locked method must not call a public one that locks, as std::mutex cannot be taken
// twice by one thread.
bool Store::open(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mMutex);
  return openLocked(folder);
}

void Store::close() {
  std::lock_guard<std::mutex> lock(mMutex);
  closeLocked();
}

// Returns true only when the settings file itself is open for writing. On the failure paths a
// store in memory is tried instead, so reads and writes go on working for this run and false just
// says that changes will not last. Any store open before is committed and closed first.
bool Store::openLocked(const std::string& folder) {
  closeLocked();
  mFolder = folder;
  // Set before the outcome is known. A failed opening counts as opened too, so ensureOpenLocked
  // does not repeat the attempt, with its log line, at every read and write.
  mOpened = true;
  std::string dir = withoutTrailingSlash(folder.empty() ? Files::defaultDataFolder() : folder);
  std::string error;
  if (dir.empty()) {
    log("settings store: no folder to keep settings in (no application name or no home folder); "
        "settings of this run will not be kept");
    openMemoryLocked();
    return false;
  }
  if (!makeFolder(dir, error)) {
    log("settings store: cannot create folder %s (%s); settings of this run will not be kept",
        dir.c_str(), error.c_str());
    openMemoryLocked();
    return false;
  }
  std::string file = dir + "/" + kFileName;
  const std::string odd = notRegularAmong(file);
  if (!odd.empty()) {
    log("settings store: cannot use %s (%s); settings of this run will not be kept", file.c_str(), odd.c_str());
    openMemoryLocked();
    return false;
  }
  // Two rounds at most: a damaged file found in the first is moved away, and the second opens a
  // fresh file under the same name. Damage reported again in the second round ends in memory
  // instead of another move.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string reason;
    Verdict verdict = openFileLocked(file, reason);
    if (verdict == Verdict::Ready) {
      mPath = file;
      return true;
    }
    // The values were loaded, yet the result is false because the store now lives in memory. mPath
    // stays empty, which is how inMemory tells the two apart.
    if (verdict == Verdict::Unusable && openReadOnlyCopyLocked(file, reason)) {
      return false;
    }
    if (verdict == Verdict::Unusable || attempt > 0) {
      log("settings store: cannot use %s (%s); settings of this run will not be kept", file.c_str(),
          reason.c_str());
      break;
    }
    if (!setAsideLocked(file, reason)) {
      break;
    }
  }
  openMemoryLocked();
  return false;
}

bool Store::openReadOnlyCopyLocked(const std::string& file, const std::string& whyNotWritable) {
  if (!exists(file)) {
    return false;
  }
  // Read-only WAL files need their -shm beside them; where none can be made (a read-only folder)
  // the file is read as it stands, without the changes a -wal may still hold.
  std::vector<std::pair<sqlite3_value*, sqlite3_value*>> rows;
  const char* modes[] = {"?mode=ro", "?mode=ro&immutable=1"};
  bool read = false;
  bool withoutWal = false;
  // The first mode that reads everything wins. withoutWal ends up true only when the immutable
  // mode was reached, since in that mode SQLite ignores the WAL.
  for (const char* mode : modes) {
    read = readRowsLocked(fileUri(file) + mode, rows);
    withoutWal = mode == modes[1];
    if (read) break;
  }
  if (read) {
    // readRowsLocked has closed its connection and cleared mDb by now, so the memory store can
    // take over mDb. The rows survive because they are duplicates, not views into the closed
    // connection.
    openMemoryLocked();
    copyRowsLocked(rows);
  }
  // The duplicates belong to this method and are freed whether or not they were copied;
  // sqlite3_bind_value made its own copies.
  for (auto& row : rows) {
    sqlite3_value_free(row.first);
    sqlite3_value_free(row.second);
  }
  // A file that was read but has no memory store to go into also counts as a failure, and
  // openLocked then logs its own line.
  if (!read || !mDb) {
    return false;
  }
  const bool lostWal = withoutWal && nonEmpty(file + "-wal");
  log("settings store: cannot write %s (%s); playing on with the %d values it holds%s, changes "
      "will not be kept", file.c_str(), whyNotWritable.c_str(), static_cast<int>(rows.size()),
      lostWal ? " (without the last changes in its -wal file, which cannot be read here)" : "");
  return true;
}

bool Store::readRowsLocked(const std::string& uri,
                           std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows) {
  rows.clear();
  // The connection is put in mDb for the length of this call because the two checks work on mDb.
  // It is closed and mDb set back to null on success and failure alike, as sqlite3_close_v2 must
  // also be given handles whose opening failed.
  bool ok = sqlite3_open_v2(uri.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kOwnLocking, nullptr) == SQLITE_OK;
  std::string reason;
  ok = ok && checkFileLocked(reason) == Verdict::Ready && checkSchemaLocked(reason) == Verdict::Ready;
  sqlite3_stmt* select = nullptr;
  std::string type;
  ok = ok && queryText(mDb, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE", type) == SQLITE_OK;
  // A database without a settings table is a success with no rows, not an error.
  if (ok && !type.empty()) {
    ok = sqlite3_prepare_v2(mDb, "SELECT key, value FROM settings", -1, &select, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      // A column value is valid only until the next step, so each one is duplicated to outlive the
      // statement and the connection.
      rows.emplace_back(sqlite3_value_dup(sqlite3_column_value(select, 0)),
                        sqlite3_value_dup(sqlite3_column_value(select, 1)));
    }
    // Only SQLITE_DONE proves that the last row was reached. An error halfway makes the whole read
    // fail, and the next mode starts again from an emptied list.
    ok = ok && rc == SQLITE_DONE;
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(mDb);
  mDb = nullptr;
  return ok;
}

void Store::copyRowsLocked(const std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows) {
  // Values go over with the type they were stored as, integer or text, because the value column
  // declares no type that would convert them.
  for (const auto& row : rows) {
    Reset reset{mUpsert};
    sqlite3_bind_value(mUpsert, 1, row.first);
    sqlite3_bind_value(mUpsert, 2, row.second);
    sqlite3_step(mUpsert);
  }
}

// Opens the file, checks its contents and its table, and only then configures it. On Ready mDb and
// the prepared statements stay open for use; on the other verdicts everything is closed and mDb is
// null, so the file can be moved or read another way. reason is filled whenever the verdict is not
// Ready.
Store::Verdict Store::openFileLocked(const std::string& file, std::string& reason) {
  int rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOwnLocking, nullptr);
  Verdict verdict = Verdict::Ready;
  if (rc != SQLITE_OK) {
    // A failed open usually still gives a handle holding the message; it is null when SQLite could
    // not allocate one.
    reason = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
    verdict = meansDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  } else {
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
    // A damaged file must be set aside byte for byte: no checkpoint may fold its WAL into it.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Asked for read and write, SQLite quietly falls back to read-only when the file's permissions
    // allow no more, and the open still succeeds. Without this question the problem would first
    // show at a write.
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
  // Comes after both checks because it writes: it can change the journal mode and create the
  // table, which must not happen to a file about to be set aside.
  if (verdict == Verdict::Ready && !configureLocked(true)) {
    reason = sqlite3_errmsg(mDb);
    verdict = Verdict::Unusable;
  }
  if (verdict == Verdict::Ready) {
    // The file has passed, so the normal checkpoint on close is allowed again and the WAL is
    // folded into the file when the last connection goes.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return verdict;
  }
  finalizeLocked();
  sqlite3_close_v2(mDb);
  mDb = nullptr;
  return verdict;
}

Store::Verdict Store::checkFileLocked(std::string& reason) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string problem;
  // quick_check answers a single row "ok" for a sound file, otherwise one row per finding. The
  // loop steps on to the end, keeping only the first finding. If preparing failed, the loop is
  // skipped and that error code decides the verdict below.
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
  // The name is looked up among all schema objects, so a view or an index called settings is
  // noticed here instead of failing later when the statements are prepared.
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
      // In the rows of table_info, column 1 is the name, 2 the declared type and 5 the place in
      // the primary key, counted from 1, with 0 for a column outside it. Asking for 1 on key and 0
      // on value rules out a composite key, under which the same key could be stored twice.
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
  // The order matters: preparing a statement looks up its table, so the table must exist before
  // prepareLocked runs. FULL makes each commit wait until the data is synced to disk, which is one
  // reason single writes are gathered into one transaction.
  return exec(mDb, "PRAGMA synchronous = FULL", error) &&
         exec(mDb, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)", error) &&
         prepareLocked();
}

bool Store::setAsideLocked(const std::string& file, const std::string& reason) {
  std::string target;
  // A number is free only if neither the file name nor any companion name is in use. A leftover
  // "settings.db.damaged-1-wal" alone rules out number 1, since it would otherwise be taken for
  // the WAL of the newly moved file.
  for (int n = 1; n <= kMaxDamagedCopies && target.empty(); ++n) {
    std::string candidate = file + ".damaged-" + std::to_string(n);
    bool taken = exists(candidate);
    for (const char* companion : kCompanions) {
      taken = taken || exists(candidate + companion);
    }
    if (!taken) {
      target = candidate;
    }
  }
  if (target.empty()) {
    log("settings store: %s is damaged (%s) and there is no free name to move it to; settings of "
        "this run will not be kept", file.c_str(), reason.c_str());
    return false;
  }
  // openFileLocked has closed the connection by this point, so nothing in this store writes to the
  // file while it moves.
  if (std::rename(file.c_str(), target.c_str()) != 0) {
    log("settings store: %s is damaged (%s) but cannot be moved to %s (%s); settings of this run "
        "will not be kept", file.c_str(), reason.c_str(), target.c_str(), std::strerror(errno));
    return false;
  }
  for (const char* companion : kCompanions) {
    std::string from = file + companion;
    std::string to = target + companion;
    // The main file has already moved here. Returning false makes openLocked go to memory, so that
    // no new file is created beside a companion left behind.
    if (exists(from) && std::rename(from.c_str(), to.c_str()) != 0) {
      log("settings store: cannot move %s to %s (%s); settings of this run will not be kept",
          from.c_str(), to.c_str(), std::strerror(errno));
      return false;
    }
  }
  log("settings store: %s is damaged (%s); moved it to %s and starting a fresh store", file.c_str(),
      reason.c_str(), target.c_str());
  return true;
}

// Sets up the same table and the same three statements as the file store, so the read and write
// methods need no separate path for memory. mPath is left empty.
void Store::openMemoryLocked() {
  if (sqlite3_open_v2(":memory:", &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOwnLocking, nullptr) ==
          SQLITE_OK &&
      configureLocked(false)) {
    return;
  }
  // Without even a memory store every read gives its default and writes are dropped.
  log("settings store: cannot open a store in memory (%s)", mDb ? sqlite3_errmsg(mDb) : "no memory");
  // Some statements may have been prepared before the failure. Finalizing or closing a null
  // pointer does nothing, so a partial set-up needs no special case.
  finalizeLocked();
  sqlite3_close_v2(mDb);
  mDb = nullptr;
}

bool Store::prepareLocked() {
  // Tells SQLite that the statements will be kept and reused for a long time. They are prepared
  // once per opening, and each use only binds, steps and resets.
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
  // The insert statements of the row tables belong to this connection. A statement still alive
  // would keep the connection, and with it the file, open after sqlite3_close_v2.
  forgetTablesLocked();
  // Autocommit is off exactly while a transaction is open, so this means writes are pending. If
  // the commit fails, closing the connection rolls them back.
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
  // mFolder is kept on purpose of later use: a read or write after close makes ensureOpenLocked
  // open the same folder again.
  mPath.clear();
  mOpened = false;
}

void Store::ensureOpenLocked() {
  if (!mOpened) {
    openLocked(mFolder);
  }
}

// On success the statement is left standing on its row and the caller must read and reset it,
// which the getters do with a Reset. Null covers a missing key, a stored NULL, a failed read and a
// store that could not be opened, so in all these cases the getters answer with their default.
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
  // The row was not handed over, so the statement is reset here, whichever of the other outcomes
  // led to this point.
  Reset reset{mSelect};
  return nullptr;
}

// The first write opens a transaction and later ones join it, so many single writes share one
// commit at the next flush, commit, table opening or close. IMMEDIATE takes the write lock at
// once, so another process holding the file is met here, after waiting up to the busy timeout of 5
// seconds.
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

// The caller has already bound the statement; it is reset and unbound here on success and failure.
// A write that succeeds is visible to reads at once, through the same connection, but lasts only
// after a COMMIT.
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
  // Stored integers have 64 bits. Clamping turns 3000000000 into 2147483647, where a plain cast
  // would wrap round to a negative number.
  return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

std::string Store::getStringForKey(const char* key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  sqlite3_stmt* row = findLocked(key);
  if (!row) {
    return defaultValue;
  }
  Reset reset{row};
  // The text is fetched before its length because the fetch may convert a stored integer to text,
  // and the byte count must describe the converted form. Building the string from the length keeps
  // any zero bytes inside it.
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
  // A key whose stored value is NULL counts as absent, in line with the getters.
  sqlite3_stmt* row = findLocked(key);
  Reset reset{row};
  return row != nullptr;
}

void Store::setIntegerForKey(const char* key, int value) {
  std::lock_guard<std::mutex> lock(mMutex);
  ensureOpenLocked();
  // mUpsert is null when not even the memory store could be opened. The write is then dropped with
  // a log line, and the caller gets no result to test.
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
  // The length is passed explicitly, so a value with zero bytes inside is stored whole.
  // SQLITE_TRANSIENT makes SQLite copy it before the call returns.
  sqlite3_bind_text(mUpsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  writeLocked(key, mUpsert, "write");
}

void Store::setBoolForKey(const char* key, bool value) {
  // Takes no lock itself, since setIntegerForKey does. getBoolForKey reads any number but 0 as
  // true.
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
  // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as a success and logs
  // nothing.
  writeLocked(key, mDelete, "delete");
}

void Store::flush() {
  std::lock_guard<std::mutex> lock(mMutex);
  // Does not open the store: one that is closed or was never used has nothing to save, and the
  // exit handler should not create a file.
  if (!mDb || sqlite3_get_autocommit(mDb)) {
    return;  // nothing pending
  }
  std::string error;
  if (exec(mDb, "COMMIT", error)) {
    ++mTransactions;
    return;
  }
  // Asks SQLite what became of the transaction. Autocommit back on means it was rolled back and
  // the writes are gone; still off, for example because the file was busy, means they are pending
  // and the next flush can try again.
  if (sqlite3_get_autocommit(mDb)) {
    log("settings store: cannot save %s (%s); the unsaved changes are lost", mPath.c_str(),
        error.c_str());
  } else {
    log("settings store: cannot save %s yet (%s); will retry on the next flush", mPath.c_str(),
        error.c_str());
  }
}

// A batch only collects in memory and needs no lock or open store. Nothing reaches the database
// until Store::commit is given the batch.
void Store::Batch::setInteger(const std::string& key, int value) {
  mWrites.push_back(Write{key, false, value, std::string()});
}

void Store::Batch::setString(const std::string& key, const std::string& value) {
  mWrites.push_back(Write{key, true, 0, value});
}

void Store::Batch::setBool(const std::string& key, bool value) { setInteger(key, value ? 1 : 0); }

// Unlike writeLocked, this neither opens a transaction nor logs. commit has begun one already and
// uses the result to decide whether to roll the whole batch back.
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

// Differs from flush in what a failure means: the transaction is given up rather than kept for a
// later try, so the caller's false can be taken as "nothing of this was saved". The error text is
// taken before the ROLLBACK, so the log names the cause.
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

// applyRowsLocked runs all clears of a batch before its rows, whatever the order of the calls.
// Rows added before clearTable in the same batch are therefore still there after the commit.
void Store::Batch::clearTable(const std::string& table) { mClears.push_back(table); }

void Store::Batch::append(const Batch& other) {
  // The other batch's writes go behind the existing ones. For a key set in both, its value is
  // written last and stays.
  mWrites.insert(mWrites.end(), other.mWrites.begin(), other.mWrites.end());
  mClears.insert(mClears.end(), other.mClears.begin(), other.mClears.end());
  mRows.insert(mRows.end(), other.mRows.begin(), other.mRows.end());
}

// Saves the key writes, table clears and rows of a batch in one transaction, so a failing
// statement leaves none of them behind. True means the COMMIT succeeded. Rows that applyRowsLocked
// leaves out, for a table not open for writing or with values that do not fit, do not make it
// false.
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
  if (!applyRowsLocked(batch)) {
    std::string ignored;
    exec(mDb, "ROLLBACK", ignored);
    return false;
  }
  const std::string what = "a batch of " + std::to_string(batch.size()) + " writes";
  return commitLocked(what.c_str());
}

// --- tables of rows ----------------------------------------------------------------------------

namespace {

// Holds one row per table of rows, with the schema version that wrote it. openTableLocked compares
// that number with the version the caller knows.
const char* const kVersionsTable = "store_tables";
constexpr int kMaxAsideTables = 1000;
// A text in a table is something the caller wrote (a name, a date); a longer one is damage.
constexpr int kMaxTableTextBytes = 4096;

bool isPlainName(const std::string& name) {
  // Names cannot be bound as parameters and are put into the SQL text between double quotes, so
  // this rule keeps quotes and other special characters out of them. "scores_2" passes; "2scores",
  // "Scores" and "" do not.
  if (name.empty() || name.size() > 64 || !std::islower(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Used both to create a column and to check an existing one, so the two agree on the spelling of
// each type.
const char* typeName(Store::ColumnType type) {
  switch (type) {
    case Store::ColumnType::Integer: return "INTEGER";
    case Store::ColumnType::Real: return "REAL";
    case Store::ColumnType::Text: return "TEXT";
  }
  return "TEXT";
}

const char* heldName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "bytes";
    default: return "nothing";
  }
}

std::string columnList(const Store::TableSchema& schema) {
  std::string list;
  // Columns id and name give "id", "name" with the quotes included. readRows and the insert both
  // use this list, so values are matched by schema order and not by the order in the file.
  for (const Store::Column& column : schema.columns) list += (list.empty() ? "\"" : ", \"") + column.name + "\"";
  return list;
}

bool schemaIsSound(const Store::TableSchema& schema) {
  // The versions table is refused as a name because opening it as a table of rows could rename it
  // away along with the versions of the others.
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

// The type of the schema object `name` ("table", "view", ...), "" when there is none.
std::string objectType(sqlite3* db, const std::string& name) {
  sqlite3_stmt* statement = nullptr;
  std::string type;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &statement,
                         nullptr) == SQLITE_OK) {
    // The lookup ignores case because SQLite does so for table names: a table "Scores" would block
    // creating "scores".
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
    // A kept version that is not an integer is treated as none and gives 0. A number below 1 gives
    // -1, and one beyond the int range is cut to INT_MAX, which then counts as a later version.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
      version = value < 1 ? -1 : static_cast<int>(std::min<sqlite3_int64>(value, INT_MAX));
    }
  }
  sqlite3_finalize(statement);
  return version;
}

bool keepVersion(sqlite3* db, const std::string& name, int version, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  // Replaces the row of a table made anew under an old name, so the version of its predecessor
  // does not stay behind.
  const std::string sql = std::string("INSERT OR REPLACE INTO ") + kVersionsTable + "(name, version) VALUES(?1, ?2)";
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, version);
    rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_OK;
}

// The value must hold exactly the column's type: a long long for a Real column is refused, not
// converted. A mismatch returns false without binding anything, and the row is then left out by
// applyRowsLocked.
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
    out = std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
  } else {
    return heldName(held);
  }
  return "";
}

}  // namespace

// Runs work inside a transaction of its own. SQLite's schema changes take part in transactions, so
// renaming the old table, creating the new one and keeping its version either all land or none
// does. work reports failure by the state Unavailable and must neither commit nor take mMutex.
template <typename Work>
Store::TableOpening Store::inTableTransactionLocked(const TableSchema& schema, Work work) {
  ensureOpenLocked();
  TableOpening opening;
  if (!schemaIsSound(schema)) {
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
    // After a rollback the table may no longer exist as its entry describes it, so the entry goes,
    // and later rows for it are left out. The insert statement is finalized first because erase
    // would drop the last pointer to it.
    auto found = mTables.find(schema.name);
    if (found != mTables.end()) sqlite3_finalize(found->second.insert);
    mTables.erase(schema.name);
    log("settings store: the table %s cannot be used (%s)", schema.name.c_str(), opening.reason.c_str());
  }
  return opening;
}

Store::TableOpening Store::openTable(const TableSchema& schema) {
  std::lock_guard<std::mutex> lock(mMutex);
  // A table has to be opened again after each open or close of the store, since closing forgets
  // the entries in mTables.
  return inTableTransactionLocked(schema, [this, &schema]() { return openTableLocked(schema); });
}

Store::TableOpening Store::setTableAside(const TableSchema& schema, const std::string& why) {
  std::lock_guard<std::mutex> lock(mMutex);
  return inTableTransactionLocked(schema, [this, &schema, &why]() {
    TableOpening opening;
    // Meant for a caller that found the rows unusable although the table itself opened. Once the
    // old table is renamed, openTableLocked finds the name free and makes a new one.
    if (!objectType(mDb, schema.name).empty() && !setTableAsideLocked(schema, why, opening)) return opening;
    const std::string aside = opening.asideName;
    opening = openTableLocked(schema);
    // openTableLocked knows nothing of the rename and reports Created, so the state, the reason
    // and the name of the old table are put back for the caller.
    if (opening.state == TableState::Created) {
      opening.state = TableState::SetAside;
      opening.reason = why;
      opening.asideName = aside;
    }
    return opening;
  });
}

bool Store::isTableOpen(const std::string& table, bool* writable) const {
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = mTables.find(table);
  // A table written by a later version is open but not writable. A caller with no interest in that
  // may pass null.
  if (writable) *writable = found != mTables.end() && found->second.writable && found->second.insert;
  return found != mTables.end();
}

// Decides by the kept version what becomes of a table. For a caller that knows version 2: a kept 3
// is opened for reading only, a kept 1 or none is set aside and replaced, and a kept 2 is used if
// the columns match. An absent table is created. It runs inside the transaction of
// inTableTransactionLocked, which rolls back on Unavailable.
Store::TableOpening Store::openTableLocked(const TableSchema& schema) {
  TableOpening opening;
  std::string error;
  const std::string versions =
      std::string("CREATE TABLE IF NOT EXISTS ") + kVersionsTable + "(name TEXT PRIMARY KEY, version INTEGER NOT NULL)";
  if (!exec(mDb, versions.c_str(), error)) {
    opening.reason = error;
    return opening;
  }
  const std::string type = objectType(mDb, schema.name);
  opening.storedVersion = keptVersion(mDb, schema.name);
  std::string why;
  if (type.empty()) {
    opening.state = TableState::Created;
  } else if (type != "table") {
    // Not a table of rows: nothing in it to keep, and the name is the table's.
    const std::string drop = "DROP " + type + " \"" + schema.name + "\"";
    if (!exec(mDb, drop.c_str(), error)) {
      opening.reason = error;
      return opening;
    }
    log("settings store: the table %s in %s is a %s, not a table; it is made anew", schema.name.c_str(),
        mPath.empty() ? "memory" : mPath.c_str(), type.c_str());
    opening.state = TableState::Created;
  } else if (opening.storedVersion > schema.version) {
    opening.state = TableState::Newer;
  } else if (opening.storedVersion == 0 || opening.storedVersion < 0) {
    why = "no version is kept for it";
  } else if (opening.storedVersion < schema.version) {
    why = "an older version (" + std::to_string(opening.storedVersion) + ") wrote it";
  } else {
    why = checkColumnsLocked(schema, true);
    if (why.empty()) opening.state = TableState::Ready;
  }
  // A reason in why means the table cannot be used as it is. Setting it aside turns the state into
  // SetAside, which the next step treats like Created, since the name is free in both cases.
  if (!why.empty() && !setTableAsideLocked(schema, why, opening)) return opening;
  const bool fresh = opening.state == TableState::Created || opening.state == TableState::SetAside;
  // opening.reason receives the error only on failure; on success it still tells why the old table
  // was set aside.
  if (fresh && !createTableLocked(schema, opening.reason)) {
    opening.state = TableState::Unavailable;
    return opening;
  }
  if (opening.state == TableState::Newer) {
    opening.reason = "a later version (" + std::to_string(opening.storedVersion) + ") wrote it";
    log("settings store: the table %s was written by a later version (%d, this one knows %d); it is read and "
        "left as it is", schema.name.c_str(), opening.storedVersion, schema.version);
  }
  OpenTable& table = mTables[schema.name];
  // Opening a table again reuses its entry, so the earlier insert statement is finalized before it
  // is overwritten. In a new entry it is null, which is harmless.
  sqlite3_finalize(table.insert);
  table = OpenTable{schema, opening.state != TableState::Newer, nullptr};
  if (table.writable) {
    std::string marks;
    // Three columns give "?1, ?2, ?3". The numbers follow the schema order, which is also the
    // order applyRowsLocked binds in.
    for (size_t i = 1; i <= schema.columns.size(); ++i) marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    const std::string sql = "INSERT INTO \"" + schema.name + "\"(" + columnList(schema) + ") VALUES(" + marks + ")";
    if (sqlite3_prepare_v3(mDb, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &table.insert, nullptr) != SQLITE_OK) {
      opening.state = TableState::Unavailable;
      opening.reason = sqlite3_errmsg(mDb);
    }
  }
  return opening;
}

// Returns "" when the columns fit, otherwise the first difference in words. With exactly set,
// number and order must agree too; without it the wanted columns may stand anywhere among others.
// Names are compared with their case, types without.
std::string Store::checkColumnsLocked(const TableSchema& schema, bool exactly) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "PRAGMA table_info(\"" + schema.name + "\")";
  std::vector<std::pair<std::string, std::string>> found;
  if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(mDb);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(statement, 1);
    const unsigned char* type = sqlite3_column_text(statement, 2);
    found.emplace_back(name ? reinterpret_cast<const char*>(name) : "", type ? reinterpret_cast<const char*>(type) : "");
  }
  sqlite3_finalize(statement);
  if (exactly && found.size() != schema.columns.size()) {
    return "it has " + std::to_string(found.size()) + " columns, not " + std::to_string(schema.columns.size());
  }
  for (size_t i = 0; i < schema.columns.size(); ++i) {
    const Column& column = schema.columns[i];
    auto same = [&column](const std::pair<std::string, std::string>& f) {
      return f.first == column.name && sqlite3_stricmp(f.second.c_str(), typeName(column.type)) == 0;
    };
    // Indexing found is within bounds here, because with exactly set the two sizes were compared
    // above.
    const bool there = exactly ? same(found[i]) : std::any_of(found.begin(), found.end(), same);
    if (!there) return "it has no column " + column.name + " " + typeName(column.type) + (exactly ? " in its place" : "");
  }
  return "";
}

bool Store::setTableAsideLocked(const TableSchema& schema, const std::string& why, TableOpening& opening) {
  std::string aside;
  for (int n = 1; n <= kMaxAsideTables && aside.empty(); ++n) {
    // The table "scores" becomes "scores_damaged_1", or the next free number. Its rows stay in the
    // same database under that name.
    const std::string candidate = schema.name + "_damaged_" + std::to_string(n);
    if (objectType(mDb, candidate).empty()) aside = candidate;
  }
  std::string error;
  const std::string rename = "ALTER TABLE \"" + schema.name + "\" RENAME TO \"" + aside + "\"";
  if (aside.empty() || !exec(mDb, rename.c_str(), error)) {
    opening.reason = why + "; it cannot be set aside (" + (aside.empty() ? "no free name" : error) + ")";
    return false;
  }
  opening.state = TableState::SetAside;
  opening.reason = why;
  opening.asideName = aside;
  log("settings store: the table %s in %s is not readable (%s); moved it to %s and starting it anew",
      schema.name.c_str(), mPath.empty() ? "memory" : mPath.c_str(), why.c_str(), aside.c_str());
  return true;
}

bool Store::createTableLocked(const TableSchema& schema, std::string& error) {
  std::string columns;
  for (const Column& column : schema.columns) {
    // Each column is NOT NULL, so readValue should not meet an empty field in a table made here.
    columns += (columns.empty() ? "\"" : ", \"") + column.name + "\" " + typeName(column.type) + " NOT NULL";
  }
  const std::string create = "CREATE TABLE \"" + schema.name + "\"(" + columns + ")";
  // If keeping the version fails, the table just created goes as well when the caller rolls back.
  // A table without a version would be set aside at the next opening.
  return exec(mDb, create.c_str(), error) && keepVersion(mDb, schema.name, schema.version, error);
}

void Store::forgetTablesLocked() {
  for (auto& entry : mTables) sqlite3_finalize(entry.second.insert);
  mTables.clear();
}

bool Store::tableWritableLocked(const std::string& table) const {
  auto found = mTables.find(table);
  return found != mTables.end() && found->second.writable && found->second.insert;
}

// Returns false only when SQLite fails, which makes commit roll back the whole batch. A clear or a
// row that does not suit the open tables is skipped and the rest goes on.
bool Store::applyRowsLocked(const Batch& batch) {
  std::string error;
  for (const std::string& table : batch.mClears) {
    // Also guards tables of a later version: they are open, but not writable, and keep their rows.
    if (!tableWritableLocked(table)) continue;
    const std::string sql = "DELETE FROM \"" + table + "\"";
    if (!exec(mDb, sql.c_str(), error)) {
      log("settings store: cannot empty the table %s (%s); the batch is given up", table.c_str(), error.c_str());
      return false;
    }
  }
  for (const Batch::TableRow& entry : batch.mRows) {
    if (!tableWritableLocked(entry.table)) {
      log("settings store: a row for the table %s is left out (the table is not open for writing)",
          entry.table.c_str());
      continue;
    }
    const OpenTable& table = mTables.at(entry.table);
    const std::vector<Column>& columns = table.schema.columns;
    // Made anew for each row, so the statement is reset and unbound before the next one, also when
    // a row was given up with only some of its values bound.
    Reset reset{table.insert};
    bool bound = ENG_ASSERT(entry.row.size() == columns.size(), "addRow: give one value per column of the table");
    // Stops at the first value that does not fit. The size check comes first, so entry.row[i]
    // stays within the row. SQLite numbers parameters from 1 and the vectors count from 0, hence i
    // + 1.
    for (size_t i = 0; bound && i < columns.size(); ++i) {
      bound = ENG_ASSERT(bindValue(table.insert, static_cast<int>(i + 1), entry.row[i], columns[i].type),
                         "addRow: a value is not of its column's type");
    }
    if (!bound) continue;
    if (sqlite3_step(table.insert) != SQLITE_DONE) {
      log("settings store: cannot add a row to the table %s (%s); the batch is given up", entry.table.c_str(),
          sqlite3_errmsg(mDb));
      return false;
    }
  }
  return true;
}

bool Store::readRows(const std::string& table, std::vector<Row>& rows, std::string& error) {
  std::lock_guard<std::mutex> lock(mMutex);
  rows.clear();
  // Does not open anything on demand: the column types come from the schema given to openTable, so
  // that call must come first.
  auto found = mTables.find(table);
  if (!mDb || found == mTables.end()) {
    error = "the table " + table + " is not open";
    return false;
  }
  const TableSchema& schema = found->second.schema;
  // Sorting by rowid gives the rows in the order they were added, as each insert normally takes
  // the highest rowid plus one.
  const std::string sql = "SELECT " + columnList(schema) + " FROM \"" + table + "\" ORDER BY rowid";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error = "the table " + table + " cannot be read (" + sqlite3_errmsg(mDb) + ")";
    return false;
  }
  int rc = SQLITE_ROW;
  error.clear();
  while (error.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row(schema.columns.size());
    for (size_t i = 0; i < schema.columns.size() && error.empty(); ++i) {
      const std::string held = readValue(statement, static_cast<int>(i), schema.columns[i].type, row[i]);
      if (!held.empty()) {
        // Rows are counted from 1 in the message, as in "the table scores row 3: points holds a
        // text, not a number". Reading stops there with false, and the two rows before it remain
        // in rows.
        error = "the table " + table + " row " + std::to_string(rows.size() + 1) + ": " + schema.columns[i].name +
                " holds " + held + ", not " + (schema.columns[i].type == ColumnType::Text ? "a text" : "a number");
      }
    }
    if (error.empty()) rows.push_back(std::move(row));
  }
  // Without an error from a value, the loop can only have ended by a result other than a row, and
  // anything but SQLITE_DONE means the reading broke off early.
  if (error.empty() && rc != SQLITE_DONE) error = "the table " + table + " cannot be read (" + sqlite3_errmsg(mDb) + ")";
  sqlite3_finalize(statement);
  return error.empty();
}

long Store::countRows(const std::string& table) {
  std::lock_guard<std::mutex> lock(mMutex);
  // -1 stands for a table that is not open or cannot be counted, so that 0 keeps its meaning of an
  // open but empty table.
  if (!mDb || mTables.find(table) == mTables.end()) return -1;
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "SELECT count(*) FROM \"" + table + "\"";
  long count = -1;
  if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    count = static_cast<long>(sqlite3_column_int64(statement, 0));
  }
  sqlite3_finalize(statement);
  return count;
}

long Store::transactionCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  // Counts the COMMITs of this store that succeeded since it was made, across closing and
  // reopening. Many single writes joined in one transaction add 1.
  return mTransactions;
}

std::string Store::path() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mPath;
}

bool Store::inMemory() const {
  std::lock_guard<std::mutex> lock(mMutex);
  // An empty path alone is not enough, because a closed store has one too.
  return mOpened && mPath.empty();
}

}  // namespace eng
