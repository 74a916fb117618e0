// Tables of rows beside the settings: made on first use, rows added in the same transaction as
// the settings of a batch, read back in order with their types; a table that is not what its
// version says is renamed aside and made anew, one written by a later version is read and
// never written.
#include "engine/Store.h"
#include "common/SqlFile.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using Store = eng::Store;

// Version 2 leaves room on both sides: the tests below store 1 as an older version and 5 as a
// later one.
Store::TableSchema results() {
  return Store::TableSchema{"results", 2,
                            {{"kind", Store::ColumnType::Text},
                             {"goals", Store::ColumnType::Integer},
                             {"speed", Store::ColumnType::Real}}};
}

// The values must stand in the order of the columns in results(). The speeds used in these tests,
// such as 12.5 and 46.875, are exact in binary, so rows can be compared with == after a trip
// through the file.
Store::Row row(const std::string& kind, long long goals, double speed) { return Store::Row{kind, goals, speed}; }


// Counts through a connection of its own, past the store, so it also reaches tables the store does
// not have open. The result is -1 when the query cannot be prepared, as for a missing table, and 0
// for an empty one.
long rowsIn(const std::string& file, const std::string& table) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  long count = -1;
  const std::string sql = "SELECT count(*) FROM \"" + table + "\"";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    count = static_cast<long>(sqlite3_column_int64(statement, 0));
  }
  // The statement must be finalized before the close, because sqlite3_close refuses while one is
  // pending. Finalizing a null statement does nothing.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

class StoreTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store->open(folder.path())) << log.all(); }
  void TearDown() override { store->close(); }

  std::string file() const { return folder.path() + "/settings.db"; }

  /// The table with two rows in it, committed, and the store closed again.
  void storeTwoRows() {
    // Needs an open store whose file has no results table yet; anything else would not be reported
    // as Created.
    ASSERT_EQ(Store::TableState::Created, store->openTable(results()).state) << log.all();
    Store::Batch batch;
    batch.addRow("results", row("league", 3, 12.5));
    batch.addRow("results", row("computer", 1, 46.875));
    ASSERT_TRUE(store->commit(batch));
    // Closed so that a test can change the file through another connection, and so that its next
    // open starts from the file.
    store->close();
  }

  LogCapture log;
  TempFolder folder;
  Store* store = Store::getInstance();
};

TEST_F(StoreTableTest, RowsAndSettingsOfABatchLandTogetherAndReadBackInOrder) {
  ASSERT_EQ(Store::TableState::Created, store->openTable(results()).state);
  Store::Batch batch;
  batch.setInteger("CountMatchPre", 7);
  batch.addRow("results", row("league", 3, 12.5));
  batch.addRow("results", row("two-player", 0, 0.25));
  // Taken after the table is opened, so that making the table cannot add to the count.
  const long before = store->transactionCount();
  ASSERT_TRUE(store->commit(batch));
  EXPECT_EQ(before + 1, store->transactionCount()) << "one transaction for the key and the rows";

  store->close();
  ASSERT_TRUE(store->open(folder.path()));
  // Ready instead of Created shows that the table and its version were found in the file again.
  EXPECT_EQ(Store::TableState::Ready, store->openTable(results()).state) << log.all();
  std::vector<Store::Row> rows;
  std::string error;
  ASSERT_TRUE(store->readRows("results", rows, error)) << error;
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(row("league", 3, 12.5), rows[0]);
  EXPECT_EQ(row("two-player", 0, 0.25), rows[1]);
  EXPECT_EQ(7, store->getIntegerForKey("CountMatchPre"));
  EXPECT_EQ(2, store->countRows("results"));
}

TEST_F(StoreTableTest, ClearingATableAndFillingItAgainIsOneCommit) {
  storeTwoRows();
  ASSERT_TRUE(store->open(folder.path()));
  ASSERT_EQ(Store::TableState::Ready, store->openTable(results()).state);
  Store::Batch refill;
  // The steps of a batch must run in the order they were added. The count is 1 only then: clearing
  // last would leave 0 rows, and not clearing would leave 3.
  refill.clearTable("results");
  refill.addRow("results", row("demo", 2, 1.0));
  ASSERT_TRUE(store->commit(refill));
  EXPECT_EQ(1, store->countRows("results"));
}

TEST_F(StoreTableTest, AFailedCommitKeepsNeitherTheRowsNorTheSettings) {
  ASSERT_EQ(Store::TableState::Created, store->openTable(results()).state);
  ASSERT_TRUE(store->commit(Store::Batch()));
  Store::Batch big;
  big.setInteger("Result", 1);
  // The text alone is 400 times 200, or 80000 bytes, far beyond the limit of 16384 set below, so
  // the commit cannot fit.
  for (int i = 0; i < 400; ++i) big.addRow("results", row(std::string(200, 'x'), i, 1.0));
  rlimit old{};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
  // it lets the write fail with an error that the store can handle.
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
  // one again.
  tiny.rlim_cur = 16 * 1024;  // as a full disk
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tiny));
  const bool stored = store->commit(big);
  // The limit holds for every file the process writes, so it is lifted before the checks below,
  // which read the store and may print.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(stored);
  EXPECT_EQ(0, store->countRows("results"));
  // The setting must be gone from the running store as well, not just from the file.
  EXPECT_FALSE(store->hasKey("Result"));
}

/// A table in the file that is not the one its schema says, and what must become of it.
struct DamageCase {
  const char* name;
  const char* sql;  ///< run on a file holding the two rows
  Store::TableState expected;
  const char* reason;  ///< part of the log line
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a Test, so the parameter comes in through the interface class and
// storeTwoRows stays usable.
class StoreTableDamageTest : public StoreTableTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreTableDamageTest, IsSetAsideWithItsRowsAndMadeAnew) {
  const DamageCase& c = GetParam();
  storeTwoRows();
  // Runs while the store is closed; the store meets the altered table only at its next opening.
  sqlfile::run(file(), c.sql);
  ASSERT_TRUE(store->open(folder.path()));
  const Store::TableOpening opening = store->openTable(results());
  EXPECT_EQ(c.expected, opening.state) << log.all();
  EXPECT_NE("", log.find({"the table results", c.reason})) << log.all();
  EXPECT_EQ(0, store->countRows("results")) << "an empty table in its place";
  // The view is the exception: it holds no rows of its own, so it is replaced without a copy and
  // its state is Created.
  if (c.expected == Store::TableState::SetAside) {
    EXPECT_EQ("results_damaged_1", opening.asideName);
    store->close();
    // The count depends on the case: a table made again by the SQL is empty, while one with only
    // its version changed still has two rows. Only -1, no such table, would be a failure.
    EXPECT_GE(rowsIn(file(), "results_damaged_1"), 0) << "the old rows stay in the file";
  }
}

// The cases cover a wrong number of columns, a wrong type, a missing version and an older one. In
// the two version cases the table itself is sound, so the record in store_tables alone decides.
INSTANTIATE_TEST_SUITE_P(
    Tables, StoreTableDamageTest,
    ::testing::Values(
        DamageCase{"other_columns", "DROP TABLE results; CREATE TABLE results(kind TEXT, goals INTEGER)",
                   Store::TableState::SetAside, "it has 2 columns, not 3"},
        DamageCase{"a_column_of_another_type",
                   "DROP TABLE results; CREATE TABLE results(kind TEXT, goals TEXT, speed REAL)",
                   Store::TableState::SetAside, "no column goals INTEGER"},
        DamageCase{"no_version", "DELETE FROM store_tables", Store::TableState::SetAside, "no version is kept"},
        DamageCase{"an_older_version", "UPDATE store_tables SET version = 1", Store::TableState::SetAside,
                   "an older version (1)"},
        DamageCase{"a_view_in_its_place", "DROP TABLE results; CREATE VIEW results AS SELECT 1",
                   Store::TableState::Created, "is a view, not a table"}),
    [](const ::testing::TestParamInfo<DamageCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(StoreTableTest, AValueOfTheWrongTypeIsReportedWithItsRowAndColumn) {
  storeTwoRows();
  // SQLite keeps text that is no number as text even in an INTEGER column, so the declared columns
  // still match and only the value is wrong.
  sqlfile::run(file(), "UPDATE results SET goals = 'three' WHERE rowid = 2");
  ASSERT_TRUE(store->open(folder.path()));
  // The opening looks at the table's shape and version, not at its values, so the fault comes up
  // only when the rows are read.
  ASSERT_EQ(Store::TableState::Ready, store->openTable(results()).state);
  std::vector<Store::Row> rows;
  std::string error;
  EXPECT_FALSE(store->readRows("results", rows, error));
  EXPECT_EQ("the table results row 2: goals holds a text, not a number", error);
  // Reading stops at the fault in row 2 but leaves row 1 in the vector, so a false result does not
  // mean an empty one.
  EXPECT_EQ(1u, rows.size()) << "the rows before the fault";
}

TEST_F(StoreTableTest, ALaterVersionsTableIsReadAndNeverWritten) {
  storeTwoRows();
  // The three known columns stay and a fourth is added, as a later version might do. SQLite
  // demands a default other than null for a NOT NULL column added to a table.
  sqlfile::run(file(), "ALTER TABLE results ADD COLUMN weather TEXT NOT NULL DEFAULT 'rain'; "
                 "UPDATE store_tables SET version = 5");
  ASSERT_TRUE(store->open(folder.path()));
  const Store::TableOpening opening = store->openTable(results());
  EXPECT_EQ(Store::TableState::Newer, opening.state);
  EXPECT_EQ(5, opening.storedVersion);
  EXPECT_NE("", log.find({"the table results was written by a later version (5, this one knows 2)"})) << log.all();
  std::vector<Store::Row> rows;
  std::string error;
  // The extra column must not get in the way: reading still succeeds with the schema of version 2.
  ASSERT_TRUE(store->readRows("results", rows, error)) << error;
  EXPECT_EQ(2u, rows.size());

  Store::Batch batch;
  batch.setInteger("CountMatchPre", 8);
  batch.addRow("results", row("league", 1, 2.0));
  // The batch is not refused as a whole. The setting is stored, the row is dropped with a log
  // line, and the count stays at 2.
  EXPECT_TRUE(store->commit(batch)) << "the settings of the batch are kept";
  EXPECT_EQ(8, store->getIntegerForKey("CountMatchPre"));
  EXPECT_EQ(2, store->countRows("results"));
  EXPECT_NE("", log.find({"a row for the table results is left out"})) << log.all();
}

TEST_F(StoreTableTest, TablesAreForgottenWhenTheStoreIsOpenedAgain) {
  storeTwoRows();
  // Each opening of the store needs its own openTable calls, even for a table that is already in
  // the file; this test leaves that call out on purpose.
  ASSERT_TRUE(store->open(folder.path()));
  std::vector<Store::Row> rows;
  std::string error;
  EXPECT_FALSE(store->readRows("results", rows, error));
  EXPECT_EQ("the table results is not open", error);
  // Here -1 tells a table that is not open from an empty one, which counts 0.
  EXPECT_EQ(-1, store->countRows("results"));
}

}  // namespace
