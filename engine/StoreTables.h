// The settings store's tables of rows on its connection: making or checking a caller's table
// against its schema and version (kept in `store_tables`), setting a damaged one aside, adding a
// batch's rows, reading them back. Every operation runs under the store's mutex, on the
// connection the store hands it, inside the transaction the store opened (see Store's
// "Tables").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class StoreTables {
 public:
  StoreTables() = default;
  StoreTables(const StoreTables&) = delete;
  StoreTables& operator=(const StoreTables&) = delete;

  /// Whether `schema` may be opened: plain names, not the versions' table, a version and columns.
  /// A programming error: asserts, naming what to fix.
  static bool schemaIsSound(const Store::TableSchema& schema);

  /// Makes `schema`'s table on `db` when there is none, or checks the one there (see
  /// Store::openTable); `where` names the file (or "memory") in log lines.
  Store::TableOpening open(sqlite3* db, const Store::TableSchema& schema, const std::string& where);
  /// Renames the table aside (`why` into the log line) and makes it anew (see Store::setTableAside).
  Store::TableOpening openAside(sqlite3* db, const Store::TableSchema& schema, const std::string& why,
                                const std::string& where);
  /// Whether `table` is open on this connection (`writable`: rows may be added to it).
  bool isOpen(const std::string& table, bool* writable = nullptr) const;
  /// Forgets one table (its opening failed) or all of them (the connection closes).
  void forget(const std::string& table);
  void forgetAll();

  /// The clears and rows of `batch` applied on `db`; rows for a table not open for writing are
  /// left out with a log line. False when a write fails: the caller rolls the batch back.
  bool applyRows(sqlite3* db, const Store::Batch& batch);
  /// Every row of an opened table (see Store::readRows).
  bool readRows(sqlite3* db, const std::string& table, std::vector<Store::Row>& rows, std::string& error) const;
  /// Rows of an opened table, -1 when it cannot be read.
  long countRows(sqlite3* db, const std::string& table) const;

 private:
  /// A table opened on this connection: its schema, whether rows may be added, and its
  /// statement adding one.
  struct OpenTable {
    Store::TableSchema schema;
    bool writable = false;
    sqlite3_stmt* insert = nullptr;
  };

  bool writable(const std::string& table) const;
  bool setAside(sqlite3* db, const Store::TableSchema& schema, const std::string& why, const std::string& where,
                Store::TableOpening& opening);
  static bool create(sqlite3* db, const Store::TableSchema& schema, std::string& error);
  static std::string checkColumns(sqlite3* db, const Store::TableSchema& schema, bool exactly);

  std::map<std::string, OpenTable> mTables;
};

}  // namespace eng
