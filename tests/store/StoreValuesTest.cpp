// Values in the settings store: what comes back after a restart, defaults, conversions, folders.
// Labels: threaded
#include "engine/Files.h"
#include "engine/Store.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>


namespace {

class StoreValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store->open(folder.path())) << log.dump(); }
  void TearDown() override { store->close(); }

  // Drops what the store holds in memory, so that later reads must come from the file.
  void reopen() {
    store->close();
    ASSERT_TRUE(store->open(folder.path())) << log.dump();
  }

  LogCapture log;
  TempFolder folder;
  eng::Store* store = eng::Store::getInstance();
};

enum class Kind { Integer, String, Bool };

// A setting of one of three types. Only the field that matches the kind counts; the others are
// filled with zero, empty or false by the makers below.
struct Value {
  std::string key;
  Kind kind;
  int integer;
  std::string text;
  bool flag;
};

Value integer(const std::string& key, int value) { return {key, Kind::Integer, value, "", false}; }
Value text(const std::string& key, const std::string& value) { return {key, Kind::String, 0, value, false}; }
Value flag(const std::string& key, bool value) { return {key, Kind::Bool, 0, "", value}; }

void write(eng::Store* store, const Value& value) {
  switch (value.kind) {
    case Kind::Integer: store->setIntegerForKey(value.key.c_str(), value.integer); break;
    case Kind::String: store->setStringForKey(value.key.c_str(), value.text); break;
    case Kind::Bool: store->setBoolForKey(value.key.c_str(), value.flag); break;
  }
}

// Reads with a default unlike the value, so a missing key cannot pass for a stored one.
void expectStored(eng::Store* store, const Value& value) {
  const char* key = value.key.c_str();
  EXPECT_TRUE(store->hasKey(key)) << "key [" << value.key << "] is missing";
  switch (value.kind) {
    case Kind::Integer:
      // The default is 1, or 2 when the stored value is itself 1, so the two always differ.
      EXPECT_EQ(value.integer, store->getIntegerForKey(key, value.integer == 1 ? 2 : 1))
          << "key [" << value.key << "]";
      break;
    case Kind::String:
      // The added "#" makes the default differ even from a stored empty text.
      EXPECT_EQ(value.text, store->getStringForKey(key, value.text + "#"))
          << "key [" << value.key << "]";
      break;
    case Kind::Bool:
      EXPECT_EQ(value.flag, store->getBoolForKey(key, !value.flag)) << "key [" << value.key << "]";
      break;
  }
}

const std::vector<Value>& sampleValues() {
  // The keys are all different, so the list can be written whole before any of it is read. The
  // quotes and the semicolon show that keys and values do not end up as SQL. The length 12 for
  // "Embedded" counts 6 letters, the null byte and 5 letters; without it the text would stop at
  // "before".
  static const std::vector<Value> values = {
      integer("RoundTable", 1),
      integer("CountMatchPre", 0),
      integer("Goal11", -4),
      integer("Largest", INT_MAX),
      integer("Smallest", INT_MIN),
      text("Name1", "Brazil"),
      text("LogoPre20", "L/Newzealand.jpg"),
      text("EmptyName", ""),
      text("NameVi", "Việt Nam vô địch — đội tuyển"),
      text("Tên đội", "ĐỘI"),
      text("it's a \"quoted\" key; DROP TABLE settings; --", "value with 'single' and \"double\""),
      text("key with  spaces ", " leading and trailing "),
      text("Embedded", std::string("before\0after", 12)),
      flag("Final", true),
      flag("Unset", false),
  };
  return values;
}

TEST_F(StoreValuesTest, EveryTypeSurvivesCloseAndReopen) {
  // Everything is written before anything is read, so a value that overwrote another key's would
  // show up after the reopening.
  for (const Value& value : sampleValues()) {
    write(store, value);
  }
  store->flush();
  reopen();
  for (const Value& value : sampleValues()) {
    expectStored(store, value);
  }
  EXPECT_EQ(folder.file("settings.db"), store->path());
  // The values would also come back from memory within one run; this makes sure that they went to
  // disk.
  EXPECT_FALSE(store->inMemory());
}

TEST_F(StoreValuesTest, ReadsSeeWritesBeforeAnyFlush) {
  for (const Value& value : sampleValues()) {
    write(store, value);
    // Each value is read straight after its write, with no flush between, so pending writes must
    // be visible to reads.
    expectStored(store, value);
  }
  store->setIntegerForKey("Score3", 1);
  // The last write to a key wins, and the text written next replaces the number under the same key
  // along with its type.
  store->setIntegerForKey("Score3", 4);
  EXPECT_EQ(4, store->getIntegerForKey("Score3"));
  store->setStringForKey("Score3", "Usa");
  EXPECT_EQ("Usa", store->getStringForKey("Score3"));
}

TEST_F(StoreValuesTest, CloseKeepsWritesThatWereNeverFlushed) {
  store->setIntegerForKey("MyId", 17);
  store->setStringForKey("Name17", "Usa");
  // No flush comes before this, so close itself has to write out what is pending.
  reopen();
  EXPECT_EQ(17, store->getIntegerForKey("MyId"));
  EXPECT_EQ("Usa", store->getStringForKey("Name17"));
}

TEST_F(StoreValuesTest, MissingKeysReadAsTheirDefaults) {
  store->setIntegerForKey("Removed", 9);
  // The flush puts the key on disk first. The deletion must then remove a stored row, and not
  // merely cancel a write that was still waiting.
  store->flush();
  store->deleteKey("Removed");
  // The deletion is not flushed either, so it too has to survive through close.
  reopen();
  // The empty key is treated like any other missing key.
  for (const char* key : {"RoundTable", "RoundTablePre", "CountMatchPre", "Final", "Name1", "Removed", ""}) {
    EXPECT_FALSE(store->hasKey(key)) << "key [" << key << "]";
    EXPECT_EQ(0, store->getIntegerForKey(key)) << "key [" << key << "]";
    EXPECT_EQ("", store->getStringForKey(key)) << "key [" << key << "]";
    EXPECT_FALSE(store->getBoolForKey(key)) << "key [" << key << "]";
    EXPECT_EQ(-3, store->getIntegerForKey(key, -3)) << "key [" << key << "]";
    EXPECT_EQ("none", store->getStringForKey(key, "none")) << "key [" << key << "]";
    EXPECT_TRUE(store->getBoolForKey(key, true)) << "key [" << key << "]";
  }
}

TEST_F(StoreValuesTest, NullKeyIsHarmless) {
  // Writing or deleting under a null key has no effect, and reading one gives the default; none of
  // these calls may crash.
  store->setIntegerForKey(nullptr, 3);
  store->setStringForKey(nullptr, "x");
  store->deleteKey(nullptr);
  EXPECT_FALSE(store->hasKey(nullptr));
  EXPECT_EQ(5, store->getIntegerForKey(nullptr, 5));
  EXPECT_EQ("d", store->getStringForKey(nullptr, "d"));
}

// A stored text, with the integer and the boolean it must read as.
struct Conversion {
  const char* stored;
  int asInteger;
  bool asBool;
};

TEST_F(StoreValuesTest, TextReadAsIntegerGivesItsLeadingNumber) {
  // The leading number counts, so "12abc" gives 12, and text without one gives 0. Numbers beyond
  // the range stop at its ends: "99999999999" gives INT_MAX. The boolean is true for any number
  // except 0, so "-7" is true.
  const Conversion cases[] = {
      {"42", 42, true},     {"-7", -7, true},       {"12abc", 12, true},
      {"abc", 0, false},    {"", 0, false},         {"0", 0, false},
      {"99999999999", INT_MAX, true}, {"-99999999999", INT_MIN, true},
  };
  for (const Conversion& c : cases) {
    store->setStringForKey("Converted", c.stored);
    // No case expects 77, so a result of 77 would mean that the default was used although the key
    // exists; even "abc" and the empty text must give 0.
    EXPECT_EQ(c.asInteger, store->getIntegerForKey("Converted", 77)) << "text [" << c.stored << "]";
    // The default is the opposite of the expected answer, so it cannot pass for a conversion.
    EXPECT_EQ(c.asBool, store->getBoolForKey("Converted", !c.asBool)) << "text [" << c.stored << "]";
  }
}

TEST_F(StoreValuesTest, IntegersAndBooleansReadAsTextGiveTheirDigits) {
  store->setIntegerForKey("Number", -120);
  store->setBoolForKey("Flag", true);
  store->setBoolForKey("NoFlag", false);
  EXPECT_EQ("-120", store->getStringForKey("Number"));
  EXPECT_EQ("1", store->getStringForKey("Flag"));
  EXPECT_EQ("0", store->getStringForKey("NoFlag"));
  // A boolean is readable as a number and a number as a boolean: true gives 1, and -120 gives true
  // because it is not 0.
  EXPECT_EQ(1, store->getIntegerForKey("Flag"));
  EXPECT_TRUE(store->getBoolForKey("Number"));
}

TEST_F(StoreValuesTest, OpenCreatesMissingFolders) {
  std::string nested = folder.file("a/b/c");
  // The fixture's store is still open here, so open must also be able to move from one folder to
  // another without a close by the caller.
  ASSERT_TRUE(store->open(nested)) << log.dump();
  EXPECT_EQ(nested + "/settings.db", store->path());
  store->setIntegerForKey("IdPre1", 5);
  store->flush();
  EXPECT_TRUE(storetest::fileExists(nested + "/settings.db"));
}

TEST_F(StoreValuesTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  store->close();
  // SQLite takes a file of zero bytes for a new, empty database, so there is nothing to set aside.
  storetest::writeBytes(folder.file("settings.db"), "");
  ASSERT_TRUE(store->open(folder.path())) << log.dump();
  store->setIntegerForKey("RoundTablePre", 1);
  reopen();
  EXPECT_EQ(1, store->getIntegerForKey("RoundTablePre"));
  store->close();
  // After close there is neither a damaged copy nor a companion file.
  EXPECT_EQ(std::vector<std::string>{"settings.db"}, storetest::listFolder(folder.path()));
}

TEST_F(StoreValuesTest, UnusableFolderFallsBackToMemory) {
  storetest::writeBytes(folder.file("plain-file"), "not a folder");
  // A folder cannot be made below a plain file, not even by root, so the failure does not depend
  // on who runs the test.
  std::string blocked = folder.file("plain-file/brimzel");
  EXPECT_FALSE(store->open(blocked));
  EXPECT_TRUE(store->inMemory());
  // An empty path goes with the store that lives in memory, as there is no file to name.
  EXPECT_EQ("", store->path());
  EXPECT_NE("", log.find({"cannot create folder", blocked})) << log.dump();

  store->setStringForKey("Name1", "Usa");
  // Flushing must be harmless when there is no file, and the value must still be there afterwards.
  store->flush();
  EXPECT_EQ("Usa", store->getStringForKey("Name1"));
  EXPECT_EQ("not a folder", storetest::readBytes(folder.file("plain-file")));
}

// Restores an environment variable when it goes out of scope, so the changes of one test do not
// reach the next.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : mName(name) {
    const char* value = std::getenv(name);
    if (value) {
      // The text is copied, because a later setenv may invalidate the pointer that getenv
      // returned.
      mSaved = value;
    }
  }
  ~EnvironmentVariable() { set(mSaved); }
  // No value removes the variable, while an empty text sets it to empty. The folder rules are
  // tested with both.
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(mName, value->c_str(), 1);
    } else {
      ::unsetenv(mName);
    }
  }

 private:
  // The pointer is kept without a copy, so the name must outlive this object; string literals do.
  const char* mName;
  std::optional<std::string> mSaved;
};

// The two variables to set, where no value means unset, and the folder that must follow from them.
struct FolderCase {
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  std::string expected;  // "PW" stands for the password database's home folder
};

std::string passwordHome() {
  const passwd* entry = ::getpwuid(::getuid());
  // Empty when the user has no entry or no home folder in it.
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Keeps the application name a test sets from leaking into the next.
class ApplicationName {
 public:
  // The old name is saved before the new one is set; the other way round it would be lost.
  explicit ApplicationName(const std::string& name) : mSaved(eng::Files::applicationName()) {
    eng::Files::setApplicationName(name);
  }
  ~ApplicationName() { eng::Files::setApplicationName(mSaved); }

 private:
  std::string mSaved;
};

TEST(StoreDefaultFolder, FollowsTheXdgRulesWithTheLaunchersName) {
  EnvironmentVariable dataHome("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  ApplicationName name("tablegame");
  // An empty or relative XDG_DATA_HOME counts as unset, and an unset or relative HOME leads to the
  // password database. A slash at the end is not doubled: "/data/user/" gives
  // "/data/user/tablegame".
  const FolderCase cases[] = {
      {"/data/user", "/home/ana", "/data/user/tablegame"},
      {"/data/user/", "/home/ana", "/data/user/tablegame"},
      {std::nullopt, "/home/ana", "/home/ana/.local/share/tablegame"},
      {"", "/home/ana", "/home/ana/.local/share/tablegame"},
      {"relative/data", "/home/ana", "/home/ana/.local/share/tablegame"},
      {std::nullopt, "/home/ana/", "/home/ana/.local/share/tablegame"},
      {std::nullopt, std::nullopt, "PW/.local/share/tablegame"},
      {std::nullopt, "relative/home", "PW/.local/share/tablegame"},
  };
  for (const FolderCase& c : cases) {
    dataHome.set(c.dataHome);
    home.set(c.home);
    std::string expected = c.expected;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. With a password home of /home/ana, "PW/.local/share/tablegame" becomes
    // "/home/ana/.local/share/tablegame".
    if (expected.rfind("PW", 0) == 0) expected.replace(0, 2, passwordHome());
    EXPECT_EQ(expected, eng::Files::defaultDataFolder())
        << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

// The stored settings and the writable files (screenshots) once worked the folder out apart and
// disagreed when HOME was unset: the store used the password database, the files "./".
TEST(StoreDefaultFolder, StoreAndWritableFilesShareTheFolder) {
  LogCapture log;
  TempFolder folder;
  EnvironmentVariable dataHome("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  ApplicationName name("tablegame");
  // Both rounds keep the files inside the test's own folder: one through XDG_DATA_HOME, the other
  // through HOME.
  const std::optional<std::string> homes[] = {std::nullopt, folder.path()};
  for (const std::optional<std::string>& value : homes) {
    SCOPED_TRACE(value.value_or("HOME unset"));
    if (value) {
      home.set(value);
      dataHome.set(std::nullopt);
    } else {
      // Without HOME the password database gives the home; the data folder is kept in the
      // test's folder through XDG_DATA_HOME, which both must honour the same way.
      home.set(std::nullopt);
      dataHome.set(folder.file("xdg"));
    }
    eng::Store* store = eng::Store::getInstance();
    // An empty folder asks the store to work out the default one from the environment and the
    // application name.
    ASSERT_TRUE(store->open("")) << log.dump();
    const std::string expected = value ? folder.path() + "/.local/share/tablegame" : folder.file("xdg/tablegame");
    EXPECT_EQ(expected + "/settings.db", store->path());
    // The empty text makes the writable files use the default folder again, so that both sides
    // derive it under the same variables.
    eng::Files::setWritableFolder("");
    EXPECT_EQ(expected, eng::Files::writableFolder());
    // Closed before the next round changes the variables and opens the store elsewhere.
    store->close();
  }
  // With both variables unset the path leads to the user's real home, so it is only computed and
  // no store is opened there.
  home.set(std::nullopt);
  dataHome.set(std::nullopt);
  EXPECT_EQ(passwordHome() + "/.local/share/tablegame", eng::Files::defaultDataFolder());
}

TEST(StoreDefaultFolder, WithoutAnApplicationNameTheStoreLivesInMemory) {
  LogCapture log;
  // Without a name there is no folder of the application's own to choose, so the default is
  // refused before any file is made.
  ApplicationName name("");
  eng::Store* store = eng::Store::getInstance();
  EXPECT_FALSE(store->open(""));
  EXPECT_TRUE(store->inMemory());
  EXPECT_NE("", log.find({"no folder to keep settings in"})) << log.dump();
  // The store that could not be opened on disk must still take values and give them back.
  store->setIntegerForKey("Score1", 2);
  EXPECT_EQ(2, store->getIntegerForKey("Score1"));
  store->close();
}

}  // namespace
