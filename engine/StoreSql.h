// The few SQLite steps the settings store and its tables of rows share: running a statement
// with its error text, and leaving a prepared statement ready for its next use.
#pragma once

#include <sqlite3.h>

#include <string>

namespace eng {
namespace storesql {

/// Runs `sql` on `db`; false with SQLite's message in `error`.
inline bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    error = message ? message : sqlite3_errstr(rc);
  }
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

/// Leaves a statement ready for the next call however the current one ends.
struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  }
};

}  // namespace storesql
}  // namespace eng
