// The game's stored settings: a persistent key-value store of integers, strings and booleans in one
// SQLite file, which is where league and championship progress survives restarts.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace eng {

/// Key-value settings kept in `<folder>/settings.db`, table `settings(key TEXT PRIMARY KEY, value)`.
///
/// Durability: writes go into an open transaction and `flush()` commits it (WAL journal, synchronous
/// FULL), so a batch of writes reaches the file as one unit. Whatever was flushed survives a crash
/// of the process or the machine; writes not yet flushed are lost by a crash but never half-applied.
/// `close()` and the end of the process (`exit`, or returning from main) also commit pending writes;
/// the store itself is never destroyed, so a thread still using it while the process exits is safe.
///
/// Reads see every write at once, flushed or not (they go through the same connection).
///
/// Types: integers and booleans are stored as SQLite INTEGER (booleans as 0 or 1), strings as TEXT.
/// Reading a value as another type converts it the way SQLite does: text read as an integer gives
/// its leading decimal number (0 if it has none), clamped to the int range; an integer read as a
/// string gives its decimal digits; a boolean is the integer read as not 0. A missing key reads as
/// the default (0, "" or false unless another default is given).
///
/// Damage: a file that is not a database, fails `PRAGMA quick_check`, or has a `settings` table of
/// another shape is renamed to `settings.db.damaged-<n>` (with its -wal and -shm files), a log line
/// names both paths, and a fresh file is used. A file that merely cannot be opened (permissions, a
/// read-only file, locked by another process) is left alone. A file that can be read but not written
/// (a read-only file or folder) is read: its values are copied into a store in memory, so the game
/// plays on with them, and a log line says that changes will not be kept. If no file can be used the
/// store lives in memory for this run, after a log line, so the game still runs.
///
/// Threads: every operation takes one mutex, so any thread may call any operation; a worker thread
/// may fill the store while the main thread reads it. Keys and values are always bound parameters.
///
/// Batches: `commit(batch)` applies a whole set of writes as one transaction of its own under the
/// one mutex, so no other thread ever reads half of it and a crash keeps all of it or none.
///
/// Tables: beside the key-value settings a caller may keep tables of rows of its own (a list
/// that grows, where a value per key would not do), in the same file. `openTable` makes or
/// checks one against the caller's schema and version; rows are added through a batch, so
/// rows and settings written together reach the file in one transaction. The version of each
/// table is kept in `store_tables(name TEXT PRIMARY KEY, version INTEGER)`. A table written by
/// a later version of the caller (a higher version) is read as far as its known columns go and
/// never written; a table that is not what its version says is renamed aside
/// (`NAME_damaged_<n>`, kept in the file) and made anew, and the caller is told so it can fill
/// it again.
class Store {
 public:
  /// What a table's column holds.
  enum class ColumnType { Integer, Real, Text };
  struct Column {
    std::string name;  ///< lower-case letters, digits and '_', starting with a letter
    ColumnType type;
  };
  /// A table of the caller's: its name (as a column's), its version (1 or more; raised when
  /// the columns change) and its columns in order.
  struct TableSchema {
    std::string name;
    int version = 1;
    std::vector<Column> columns;
  };
  /// One value of a row: an integer, a real or a text, as its column's type says.
  using Value = std::variant<long long, double, std::string>;
  using Row = std::vector<Value>;

  /// What `openTable` found.
  enum class TableState {
    Ready,       ///< the table as its schema says, rows and all
    Created,     ///< there was none: an empty one was made
    SetAside,    ///< it was damaged or older: renamed aside, and an empty one made
    Newer,       ///< a later version wrote it: readable, never written
    Unavailable  ///< no store, or the table cannot be made or read
  };
  struct TableOpening {
    TableState state = TableState::Unavailable;
    int storedVersion = 0;  ///< the version found in the file (0 when there was none)
    std::string reason;     ///< why it was set aside or cannot be used; "" otherwise
    std::string asideName;  ///< the name it was renamed to (SetAside)
  };
  /// Writes gathered in memory and applied together by `commit`. Later writes of a key win.
  class Batch {
   public:
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    /// A row added at the end of `table` (opened with openTable) with this commit. Rows for a
    /// table that is not open for writing (a later version's, one never opened) are left out
    /// of the commit with a log line; the rest of the batch is committed all the same.
    void addRow(const std::string& table, Row row);
    /// Every row of `table` removed, before the rows this batch adds to it.
    void clearTable(const std::string& table);
    /// Every write and row of `other` after this batch's own.
    void append(const Batch& other);
    size_t size() const { return mWrites.size() + mRows.size() + mClears.size(); }
    bool empty() const { return size() == 0; }
    size_t rowCount() const { return mRows.size(); }

   private:
    friend class Store;
    struct Write {
      std::string key;
      bool isText;
      int number;
      std::string text;
    };
    struct TableRow {
      std::string table;
      Row row;
    };
    std::vector<Write> mWrites;
    std::vector<std::string> mClears;
    std::vector<TableRow> mRows;
  };

  /// The process's store. Opened on first use in `Files::defaultDataFolder()` (the folder the
  /// launcher's application name gives), unless `open` was called first.
  static Store* getInstance();

  /// Commits and closes any open store, then opens or creates `<folder>/settings.db`, creating the
  /// folder (mode 0700) as needed. Returns true when a file is in use (possibly a fresh one after a
  /// damaged file was set aside), false when the store fell back to memory. The launcher calls it
  /// with its --data-dir; tests call it with temporary folders.
  bool open(const std::string& folder);

  /// Commits pending writes and closes the file. The next operation reopens the last folder given
  /// to `open` (the default folder if none was).
  void close();

  int getIntegerForKey(const char* key, int defaultValue = 0);
  void setIntegerForKey(const char* key, int value);
  std::string getStringForKey(const char* key, const std::string& defaultValue = "");
  void setStringForKey(const char* key, const std::string& value);
  bool getBoolForKey(const char* key, bool defaultValue = false);
  void setBoolForKey(const char* key, bool value);

  /// True when the key holds a value of any type.
  bool hasKey(const char* key);
  /// Removes the key; it then reads as the default. Pending until `flush()` like any write.
  void deleteKey(const char* key);

  /// Commits every write since the last flush in one transaction; on return they are on disk.
  /// A failure (disk full, I/O error) is logged.
  void flush();

  /// Commits any pending writes, then applies every write of `batch` and commits them in one
  /// transaction. True when the batch is on disk (or in the memory store). On a failure (disk
  /// full, I/O error) the batch is rolled back, so reads show the last committed state again; a
  /// log line names the file and the reason, and the answer is false.
  bool commit(const Batch& batch);

  /// Makes `schema`'s table when the file has none, or checks the one it has: the version kept
  /// for it and its columns (names and types, in order). What was found is logged when it is
  /// not Ready. Tables are forgotten when the store is closed or opened again: call it after
  /// `open`, before the table's first batch. Programming errors (a bad name, no columns) assert.
  TableOpening openTable(const TableSchema& schema);
  /// Whether `table` was opened on this connection (`writable`: rows may be added to it).
  bool isTableOpen(const std::string& table, bool* writable = nullptr) const;
  /// Renames an opened table aside as damaged (`why` goes into the log line) and makes it anew,
  /// empty, as openTable does with a table that is not what its version says. SetAside, or
  /// Unavailable when it cannot be done (then the table is as it was).
  TableOpening setTableAside(const TableSchema& schema, const std::string& why);
  /// Every row of an opened table, oldest first, with the schema's columns in order. False
  /// (with `error` naming the row and column) when a value is not of its column's type, the
  /// table is gone, or it cannot be read; `rows` then holds the rows before the fault.
  bool readRows(const std::string& table, std::vector<Row>& rows, std::string& error);
  /// Rows of an opened table, -1 when it cannot be read.
  long countRows(const std::string& table);

  /// Transactions committed since the process started (benchmarks and tests count them).
  long transactionCount() const;

  /// Full path of the settings file in use, empty while the store is in memory or not yet opened.
  std::string path() const;
  /// True when this run's settings will not be kept (no usable file).
  bool inMemory() const;

  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

 private:
  enum class Verdict { Ready, Damaged, Unusable };

  Store() = default;
  ~Store();

  bool openLocked(const std::string& folder);
  void closeLocked();
  void ensureOpenLocked();
  Verdict openFileLocked(const std::string& file, std::string& reason);
  Verdict checkFileLocked(std::string& reason);
  Verdict checkSchemaLocked(std::string& reason);
  bool configureLocked(bool onDisk);
  bool setAsideLocked(const std::string& file, const std::string& reason);
  bool openReadOnlyCopyLocked(const std::string& file, const std::string& whyNotWritable);
  bool readRowsLocked(const std::string& uri, std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows);
  void copyRowsLocked(const std::vector<std::pair<sqlite3_value*, sqlite3_value*>>& rows);
  void openMemoryLocked();
  bool prepareLocked();
  void finalizeLocked();
  sqlite3_stmt* findLocked(const char* key);
  void writeLocked(const char* key, sqlite3_stmt* statement, const char* what);
  bool beginLocked();
  bool commitLocked(const char* what);
  bool applyLocked(const Batch::Write& write);
  bool applyRowsLocked(const Batch& batch);
  bool tableWritableLocked(const std::string& table) const;
  TableOpening openTableLocked(const TableSchema& schema);
  /// Runs `work` in a transaction of its own (pending writes committed first): committed
  /// unless it answers Unavailable, rolled back then.
  template <typename Work>
  TableOpening inTableTransactionLocked(const TableSchema& schema, Work work);
  bool setTableAsideLocked(const TableSchema& schema, const std::string& why, TableOpening& opening);
  bool createTableLocked(const TableSchema& schema, std::string& error);
  std::string checkColumnsLocked(const TableSchema& schema, bool exactly);
  void forgetTablesLocked();

  /// A table opened on this connection: its schema, whether rows may be added, and its
  /// statement adding one.
  struct OpenTable {
    TableSchema schema;
    bool writable = false;
    sqlite3_stmt* insert = nullptr;
  };

  mutable std::mutex mMutex;
  sqlite3* mDb = nullptr;
  sqlite3_stmt* mSelect = nullptr;
  sqlite3_stmt* mUpsert = nullptr;
  sqlite3_stmt* mDelete = nullptr;
  std::string mFolder;  // last folder given to open; empty means the default folder
  std::string mPath;    // file in use; empty when in memory
  bool mOpened = false;
  long mTransactions = 0;
  std::map<std::string, OpenTable> mTables;
};

}  // namespace eng
