// Damaged settings files are set aside untouched, logged, and replaced by a fresh working store.
// Labels: threaded
#include "engine/Store.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>


namespace {

void writeGarbage(const std::string& file) {
  std::string bytes;
  for (int i = 0; bytes.size() < 8192; ++i) {
    bytes += "this is not a database, line " + std::to_string(i) + "\n";
  }
  storetest::writeBytes(file, bytes);
}

// A real store of several pages cut in half, as a full disk or a broken copy would leave it.
void writeTruncated(const std::string& file) {
  // The path is taken apart because the store opens a folder, not a file; this helper therefore
  // works only when the file is named settings.db.
  eng::Store* store = eng::Store::getInstance();
  std::string folder = std::filesystem::path(file).parent_path().string();
  // A failed ASSERT in a helper returns from the helper alone, and the calling test runs on. That
  // is one reason the caller checks the file's bytes afterwards.
  ASSERT_TRUE(store->open(folder));
  // The values alone come to 400 times 60, or 24000 bytes, which is enough to pass the size check
  // below.
  for (int slot = 1; slot <= 400; ++slot) {
    store->setStringForKey(("Name" + std::to_string(slot)).c_str(), std::string(60, 'n'));
  }
  // Closing comes first, so that no connection holds the file while its size is taken and its end
  // is cut off.
  store->close();
  auto size = std::filesystem::file_size(file);
  ASSERT_GT(size, 16384u) << "the store should span many pages";
  // The first half keeps the SQLite header, so the file is still recognised as a database whose
  // pages are missing. That is why the log is expected to say "malformed" here and "not a
  // database" for the garbage.
  std::filesystem::resize_file(file, size / 2);
}

// Goes through SQLite directly, past the store, so a test can give the settings table any shape.
// The schema may hold several statements, and sqlite3_exec runs them in order; the file is created
// if it is not there.
void writeDatabase(const std::string& file, const char* schema) {
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  char* error = nullptr;
  // The message stays null on success, and streaming a null char pointer is not allowed, hence the
  // empty string in its place.
  EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, schema, nullptr, nullptr, &error)) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The folder's files with -wal and -shm companions folded into the file they belong to.
std::vector<std::string> filesWithoutCompanions(const std::string& folder) {
  std::vector<std::string> names;
  // The name is a copy because the companion ending is cut off it below.
  for (std::string name : storetest::listFolder(folder)) {
    for (const char* companion : {"-wal", "-shm"}) {
      size_t at = name.rfind(companion);
      // The ending must sit at the very end of the name; a "-wal" in the middle is left alone.
      if (at != std::string::npos && at + std::strlen(companion) == name.size()) {
        name.erase(at);
      }
    }
    // Comparing with the last name is enough because the listing is sorted and '-' sorts before
    // '.'. So settings.db, settings.db-wal, settings.db.damaged-1 become two names, with each
    // companion right after its file.
    if (names.empty() || names.back() != name) {
      names.push_back(name);
    }
  }
  return names;
}

// One way to spoil a settings file. The function gets the full path of a file that does not exist
// yet, and the reason must appear in the same log line as the old and the new path.
struct Damage {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* reasonInLog;
};

const std::vector<Damage>& damages() {
  // A static inside the function is built on the first call, so the list is ready whenever the
  // suite below is instantiated, whatever the order of other static objects.
  static const std::vector<Damage> cases = {
      {"garbage bytes", writeGarbage, "not a database"},
      {"truncated database", writeTruncated, "malformed"},
      {"wrong columns",
       [](const std::string& file) {
         // The table has the right name but neither a key nor a value column. The row gives the
         // file contents that would be lost if it were overwritten instead of moved.
         writeDatabase(file, "CREATE TABLE settings(name TEXT, data BLOB, extra INTEGER);"
                             "INSERT INTO settings VALUES('Name1', x'00ff', 3);");
       },
       "wrong columns"},
      {"key is not the primary key",
       [](const std::string& file) {
         // The column names are right here; only the primary key is missing, so a check of names
         // alone would let this table through.
         writeDatabase(file, "CREATE TABLE settings(key TEXT, value);"
                             "INSERT INTO settings VALUES('MyId', 4);");
       },
       "wrong columns"},
      {"integer key",
       [](const std::string& file) {
         // An INTEGER PRIMARY KEY is SQLite's row number and cannot hold text such as "MyId", so
         // the names of settings would not fit in it.
         writeDatabase(file, "CREATE TABLE settings(key INTEGER PRIMARY KEY, value);");
       },
       "wrong columns"},
      {"settings is a view",
       [](const std::string& file) {
         // The view shows exactly the columns key and value, so it can be told from a table only
         // by its kind.
         writeDatabase(file, "CREATE TABLE other(a, b); CREATE VIEW settings AS SELECT a AS key, "
                             "b AS value FROM other;");
       },
       "view"},
  };
  return cases;
}

// GoogleTest finds this by the namespace of its argument, so it must stay beside Damage. Failures
// then show the name of the case instead of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class StoreDamageTest : public ::testing::TestWithParam<Damage> {
 protected:
  // The store is one shared object that outlives the test. TearDown runs before the members are
  // destroyed, so the file is closed before its folder goes.
  void TearDown() override { store->close(); }

  TempFolder folder;
  eng::Store* store = eng::Store::getInstance();
};

TEST_P(StoreDamageTest, IsSetAsideAndAFreshStoreIsUsed) {
  const Damage& damage = GetParam();
  std::string file = folder.file("settings.db");
  std::string aside = folder.file("settings.db.damaged-1");
  damage.make(file);
  // The truncated case builds its file with this same store, so a helper that gave up halfway may
  // have left it open.
  store->close();
  // These bytes are the measure for both later comparisons, so they are read after the damage is
  // done and before the store sees the file.
  std::string bytes = storetest::readBytes(file);
  // An empty file counts as a fresh store and not as damage, and two empty strings would also
  // compare equal below and prove nothing.
  ASSERT_FALSE(bytes.empty());

  LogCapture log;
  ASSERT_TRUE(store->open(folder.path())) << damage.name << "\n" << log.dump();
  EXPECT_EQ(file, store->path()) << damage.name;
  EXPECT_NE("", log.find({file, aside, damage.reasonInLog}))
      << damage.name << ": expected a line naming " << file << " and " << aside << "\n" << log.dump();
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
  EXPECT_TRUE(bytes == storetest::readBytes(aside))
      << damage.name << ": the damaged file changed when set aside";

  // A value that survives flush, close and open shows that the replacement is a real file on disk,
  // and that the second opening accepts it.
  store->setIntegerForKey("MyId", 12);
  store->flush();
  store->close();
  ASSERT_TRUE(store->open(folder.path())) << damage.name << "\n" << log.dump();
  EXPECT_EQ(12, store->getIntegerForKey("MyId")) << damage.name;
  store->close();
  // Checked again because the set-aside copy must also stay untouched while the fresh store is
  // written, closed and reopened beside it.
  EXPECT_TRUE(bytes == storetest::readBytes(aside)) << damage.name;
  EXPECT_EQ((std::vector<std::string>{"settings.db", "settings.db.damaged-1"}),
            filesWithoutCompanions(folder.path()))
      << damage.name << ": only one copy set aside, and the fresh store stays in place";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamageTest, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& testCase) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "garbage bytes" becomes "garbage_bytes". The results must
                           // stay unique.
                           std::string name = testCase.param.name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(StoreDamage, CompanionFilesMoveWithTheFile) {
  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
  std::string file = folder.file("settings.db");
  writeGarbage(file);
  // A write-ahead log belongs to one database file. Left behind, it would lie beside the fresh
  // settings.db under the name SQLite looks for.
  storetest::writeBytes(file + "-wal", "stale log of the damaged file");
  ASSERT_TRUE(store->open(folder.path())) << log.dump();
  store->close();
  // The companion ending goes after the number, so SQLite would still pair the moved log with the
  // moved file.
  EXPECT_EQ("stale log of the damaged file", storetest::readBytes(folder.file("settings.db.damaged-1-wal")));
  EXPECT_FALSE(storetest::fileExists(file + "-wal"));
}

TEST(StoreDamage, AnEarlierDamagedCopyIsKept) {
  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
  std::string file = folder.file("settings.db");
  // Number 1 is taken before the store opens, so the next damaged file must go to number 2 and
  // must not overwrite the first.
  storetest::writeBytes(folder.file("settings.db.damaged-1"), "first");
  writeGarbage(file);
  std::string second = storetest::readBytes(file);
  ASSERT_TRUE(store->open(folder.path())) << log.dump();
  store->close();
  EXPECT_EQ("first", storetest::readBytes(folder.file("settings.db.damaged-1")));
  EXPECT_TRUE(second == storetest::readBytes(folder.file("settings.db.damaged-2")));
  EXPECT_NE("", log.find({file, folder.file("settings.db.damaged-2")})) << log.dump();
}

TEST(StoreDamage, AHealthyStoreIsNeverSetAside) {
  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
  // Made by hand with a declared type on the value column: still our shape.
  writeDatabase(folder.file("settings.db"),
                "CREATE TABLE settings(key TEXT PRIMARY KEY, value BLOB);"
                "INSERT INTO settings VALUES('RoundTable', 3), ('Name1', 'Usa');");
  ASSERT_TRUE(store->open(folder.path())) << log.dump();
  EXPECT_EQ(3, store->getIntegerForKey("RoundTable"));
  EXPECT_EQ("Usa", store->getStringForKey("Name1"));
  store->close();
  // The plain listing is used here, without folding companions, so a -wal or -shm file left after
  // close would fail the test too.
  EXPECT_EQ(std::vector<std::string>{"settings.db"}, storetest::listFolder(folder.path()));
  // An empty result from find means that no captured line matched.
  EXPECT_EQ("", log.find({"damaged"})) << log.dump();
}

// A pipe named settings.db once stalled the start for ever; a device or a folder is no better.
TEST(StoreDamage, ASettingsFileThatIsNoFileIsLeftAloneAndTheRunPlaysOnInMemory) {
  struct OddCase {
    const char* name;  // what is there instead of a file
    bool pipe;         // a pipe, else a folder
  };
  // The pipe beside settings.db shows that the companion's name is checked as well, even when
  // there is no settings file.
  for (const OddCase& c : {OddCase{"settings.db", true}, OddCase{"settings.db-wal", true},
                           OddCase{"settings.db", false}}) {
    SCOPED_TRACE(std::string(c.name) + (c.pipe ? " as a pipe" : " as a folder"));
    TempFolder folder;
    const std::string odd = folder.file(c.name);
    // Opening a pipe for reading blocks until somebody opens it for writing, so the store has to
    // find out what is there before it opens it.
    ASSERT_EQ(0, c.pipe ? ::mkfifo(odd.c_str(), 0600) : ::mkdir(odd.c_str(), 0700));
    LogCapture log;
    eng::Store* store = eng::Store::getInstance();
    // False means that nothing is kept on disk, not that the store is unusable: the writes and
    // reads below still work.
    EXPECT_FALSE(store->open(folder.path())) << log.all();
    store->setIntegerForKey("RoundTable", 4);
    EXPECT_EQ(4, store->getIntegerForKey("RoundTable")) << "the run still has its settings";
    store->close();
    EXPECT_NE("", log.find({"settings store: cannot use", odd + (c.pipe ? " is not a regular file" : " is a folder"),
                            "settings of this run will not be kept"}))
        << log.all();
    // Only the directory entry is examined, so the check itself cannot stall on the pipe.
    struct stat info;
    ASSERT_EQ(0, ::lstat(odd.c_str(), &info));
    EXPECT_TRUE(c.pipe ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode)) << "left as it was";
    // For the settings.db-wal case this also proves that no settings.db was made beside the pipe.
    EXPECT_EQ(std::vector<std::string>{c.name}, storetest::listFolder(folder.path())) << "nothing set aside or made";
  }
}

}  // namespace
