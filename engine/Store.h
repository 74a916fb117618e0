// The game's stored settings: a persistent key-value store of integers, strings and booleans in one
// SQLite file, which is where league and championship progress survives restarts.
#pragma once

#include <mutex>
#include <string>
#include <utility>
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
class Store {
 public:
  /// Writes gathered in memory and applied together by `commit`. Later writes of a key win.
  class Batch {
   public:
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    size_t size() const { return mWrites.size(); }
    bool empty() const { return mWrites.empty(); }

   private:
    friend class Store;
    struct Write {
      std::string key;
      bool isText;
      int number;
      std::string text;
    };
    std::vector<Write> mWrites;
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

  mutable std::mutex mMutex;
  sqlite3* mDb = nullptr;
  sqlite3_stmt* mSelect = nullptr;
  sqlite3_stmt* mUpsert = nullptr;
  sqlite3_stmt* mDelete = nullptr;
  std::string mFolder;  // last folder given to open; empty means the default folder
  std::string mPath;    // file in use; empty when in memory
  bool mOpened = false;
  long mTransactions = 0;
};

}  // namespace eng
