// SQL run on a settings file directly, as another program (or a damaged disk) would change it:
// the store's and the career's tests damage their tables with it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace sqlfile {

/// Runs `sql` on the file at `path` (the test fails when it cannot).
inline void run(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(SQLITE_OK, rc) << message;
}

}  // namespace sqlfile
