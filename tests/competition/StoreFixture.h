// The season store on a real SQLite file in a fresh temporary folder, with the log collected,
// for the league's and the championship's store tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/Store.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store->open(folder.path())); }
  void TearDown() override { store->close(); }

  /// Every stored key with its SQLite type, read from the file itself.
  std::map<std::string, std::string> storedTypes() {
    store->flush();
    std::map<std::string, std::string> types;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder.path() + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM settings", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      types[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return types;
  }

  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
};
